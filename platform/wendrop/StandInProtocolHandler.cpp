/*
 * Keeps each handler's list of requests and moves them from pending to answered or timed out,
 * while events reach the sinks later through Post. Record adds a request, arms its time-out and
 * shows it to the host and the observer. Answers and time-outs settle the oldest pending request
 * at once, and raw bytes end in DeliverRaw, which reports what the handler refuses.
 */
#include "platform/wendrop/StandInProtocolHandler.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/tessaly2/Clock.h"

namespace wendrop {

namespace {
// Module names are ASCII file names; anything else shows as '?'.
std::string Ascii(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

RequestObserver& Observer() {
    static RequestObserver observer;
    return observer;
}
}  // namespace

void SetRequestObserver(RequestObserver observer) { Observer() = std::move(observer); }

// The request is a reference into the handler's list, so an observer must copy it to keep it.
void detail::NotifyRequest(StandInHandlerCore& handler, const RecordedRequest& request) {
    if (Observer()) Observer()(handler, request);
}

StandInHandlerCore::StandInHandlerCore(std::u16string moduleName, uint32_t classId, uint32_t protocolId)
    : StandInObject(std::move(moduleName), classId), m_protocolId(protocolId) {}

const RecordedRequest* StandInHandlerCore::OldestPending() const {
    for (const RecordedRequest& r : m_requests)
        if (r.state == RequestState::Pending) return &r;
    return nullptr;
}

// Numbers run from 1 and entries are not removed here, so request 3 stays at index 2. A time-out
// of 0 means that no answer is awaited: the request is never pending and gets no timer.
uint32_t StandInHandlerCore::Record(const char* operation, const void* record, size_t size,
                                    uint32_t timeoutMilliseconds, std::initializer_list<uint64_t> arguments) {
    RecordedRequest request;
    request.number = static_cast<uint32_t>(m_requests.size() + 1);
    request.operation = operation ? operation : "";
    if (record && size) {
        request.bytes.resize(size);
        std::memcpy(request.bytes.data(), record, size);
    }
    request.timeoutMilliseconds = timeoutMilliseconds;
    request.arguments.assign(arguments.begin(), arguments.end());
    request.tick = tessaly2::GetTickCount();
    request.state = timeoutMilliseconds == 0 ? RequestState::NoWait : RequestState::Pending;
    m_requests.push_back(std::move(request));
    const uint32_t number = m_requests.back().number;

    if (timeoutMilliseconds > 0) {
        Post(
            timeoutMilliseconds,
            [this, number] {
                // Looked up by number, because later requests can move the list's storage.
                RecordedRequest& r = m_requests[number - 1];
                // An answered request keeps its timer, which ends here without an event.
                if (r.state != RequestState::Pending) return;
                r.state = RequestState::TimedOut;
                FireRequestTimeout();
            },
            "time-out");
    }
    {
        // The host may send, cache or connect right away; it gets a copy, as the list may grow meanwhile.
        const std::vector<uint8_t> bytes = m_requests.back().bytes;
        HandToHost(bytes);
    }
    // Indexed again and not taken from the back, since the host may have caused further requests.
    detail::NotifyRequest(*this, m_requests[number - 1]);
    return number;
}

bool StandInHandlerCore::SettleOldest(RequestState state) {
    for (RecordedRequest& r : m_requests) {
        if (r.state == RequestState::Pending) {
            r.state = state;
            return true;
        }
    }
    return false;
}

bool StandInHandlerCore::TimeOut() {
    // Settling now keeps the request's own timer from firing a second time-out; the event itself
    // comes from the pump, after this call has returned.
    if (!SettleOldest(RequestState::TimedOut)) return false;
    Post(
        0, [this] { FireRequestTimeout(); }, "time-out");
    return true;
}

bool StandInHandlerCore::AnswerBytesAfter(uint32_t delayMilliseconds, std::vector<uint8_t> bytes) {
    // Settled when the answer is queued, not when it arrives: a request with a 5000 ms time-out
    // and an answer delayed by 6000 ms does not time out. With nothing pending, the answer is
    // still delivered.
    SettleOldest(RequestState::Answered);
    Post(
        delayMilliseconds, [this, bytes = std::move(bytes)] { DeliverRaw(false, bytes); }, "answer");
    return true;
}

// Leaves the requests alone, so a pending one can still be answered or time out.
void StandInHandlerCore::PushBytesAfter(uint32_t delayMilliseconds, std::vector<uint8_t> bytes) {
    Post(
        delayMilliseconds, [this, bytes = std::move(bytes)] { DeliverRaw(true, bytes); }, "push");
}

void StandInHandlerCore::DeliverRaw(bool push, const std::vector<uint8_t>& bytes) {
    const size_t wanted = RawRecordSize();
    // A wanted size of 0 leaves the size check to the handler's own method; otherwise a wrong size
    // is refused without calling it.
    const bool sized = wanted == 0 || bytes.size() == wanted;
    // Cleared before each delivery, so that the message below does not repeat the finding of an
    // earlier one.
    m_noRawOperation = false;
    if (sized && (push ? DeliverPushBytes(bytes) : DeliverAnswerBytes(bytes))) return;
    char classId[16];
    std::snprintf(classId, sizeof classId, "0x%x", ClassId());
    std::string line = std::string("StandInHandler::") + (push ? "PushBytes" : "AnswerBytes") + ": class " + classId +
                       " of " + Ascii(ModuleName());
    if (m_noRawOperation) {
        line += push ? " takes no raw pushes" : " takes no raw answers";
    } else {
        line += std::string(push ? " refused a push of " : " refused an answer of ") + std::to_string(bytes.size()) +
                " bytes";
        if (wanted) line += " (its record has " + std::to_string(wanted) + ")";
    }
    Diagnose(line);
}

}  // namespace wendrop
