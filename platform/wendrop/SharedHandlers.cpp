/*
 * Plays the server's part for four protocol handlers: it records the requests sent through them
 * and feeds answers and pushes to the registered sinks. SendRequest copies the request through
 * Record, which also starts its time-out. Answers and pushes come either as ready records, through
 * AnswerFriendGroups and PushReport, or as raw bytes, through DeliverAnswerBytes and
 * DeliverPushBytes. Raw bytes are checked in full before a sink is called, and false means that
 * nothing was delivered.
 */
#include "platform/wendrop/SharedHandlers.h"

#include <cstring>

#include "platform/wendrop/Wendrop.h"

namespace wendrop {

CRequestTelluGroupHandler::CRequestTelluGroupHandler()
    : TStandInProtocolHandler(kRequestTelluGroupHandlerClassId, kRequestTelluGroupProtocolId) {}

// The request must have kTelluGroupRequestSize readable bytes, as Record copies that many. Null is
// refused before anything is recorded, so it starts no time-out; Record numbers requests from 1,
// so a recorded one gives true.
bool CRequestTelluGroupHandler::SendRequest(const void* request, uint32_t timeoutMilliseconds) {
    if (!request) return false;
    return Record("SendRequest", request, kTelluGroupRequestSize, timeoutMilliseconds) != 0;
}

void CRequestTelluGroupHandler::AnswerFriendGroups(std::vector<uint8_t> answer, uint32_t delayMilliseconds) {
    // The sink gets a bare pointer without a length, so the buffer must hold the full record
    // whatever the caller passed.
    answer.resize(kTelluGroupAnswerSize);
    AnswerAfter(delayMilliseconds, [answer = std::move(answer)](ISNSRequestTelluGroupProtocolHandlerEvent& sink) {
        sink.OnResponseFriendGroups(answer.data());
    });
}

bool CRequestTelluGroupHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    // Too many bytes are refused here, not cut as in AnswerFriendGroups; DeliverRaw turns the
    // false into a diagnostic line.
    if (bytes.empty() || bytes.size() > kTelluGroupAnswerSize) return false;
    std::vector<uint8_t> answer(bytes);
    answer.resize(kTelluGroupAnswerSize);
    FireAll([&answer](ISNSRequestTelluGroupProtocolHandlerEvent& sink) { sink.OnResponseFriendGroups(answer.data()); });
    return true;
}

CQueryCrossSvrHandler::CQueryCrossSvrHandler()
    : TStandInProtocolHandler(kQueryCrossSvrHandlerClassId, kQueryCrossSvrProtocolId) {}

bool CQueryCrossSvrHandler::SendRequest(const CrossSvrQueryRequest* request, uint32_t timeoutMilliseconds) {
    if (!request) return false;
    return Record("SendRequest", request, kCrossSvrQueryRequestSize, timeoutMilliseconds) != 0;
}

namespace {

struct RawRecord {
    CrossSvrRawKind kind;
    std::vector<uint8_t> bytes;  // padded to the kind's size
};

// Zero marks an unknown kind, which SplitRawAnswer refuses.
uint32_t RawRecordSize(uint8_t kind) {
    switch (static_cast<CrossSvrRawKind>(kind)) {
        case CrossSvrRawKind::kGroupCount:
            return kCrossSvrGroupCountRecordSize;
        case CrossSvrRawKind::kPlaymate:
            return kCrossSvrPlaymateRecordSize;
        case CrossSvrRawKind::kStatus:
            return kCrossSvrStatusRecordSize;
        case CrossSvrRawKind::kRank:
            return kCrossSvrRankRecordSize;
    }
    return 0;
}

// Empty input is valid and gives no records. On false, the list may already hold the records
// before the bad one, so the caller must not use it.
bool SplitRawAnswer(const std::vector<uint8_t>& bytes, std::vector<RawRecord>* records) {
    size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 3) return false;
        const uint8_t kind = bytes[at];
        // Low byte first: the header 03 2c 01 announces a kStatus record with 0x2c + 0x01 * 256 =
        // 300 bytes.
        const size_t length = static_cast<size_t>(bytes[at + 1]) | static_cast<size_t>(bytes[at + 2]) << 8;
        const uint32_t size = RawRecordSize(kind);
        at += 3;
        // The three-byte check above keeps the position within the input, so the subtraction
        // cannot wrap; holding length to size keeps the copy inside the zeroed record.
        if (size == 0 || length > size || length > bytes.size() - at) return false;
        RawRecord record{static_cast<CrossSvrRawKind>(kind), std::vector<uint8_t>(size, 0)};
        if (length) std::memcpy(record.bytes.data(), bytes.data() + at, length);
        records->push_back(std::move(record));
        at += length;
    }
    return true;
}

// The sinks take the records as the module's record types, which this library does not see:
// the bytes are handed over as they are, at the record's full size.
template <class R>
const R* As(const std::vector<uint8_t>& bytes) {
    return reinterpret_cast<const R*>(bytes.data());
}

}  // namespace

bool CQueryCrossSvrHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    std::vector<RawRecord> records;
    // Splitting comes first, so a bad record at the end also keeps the good ones before it from
    // the sinks.
    if (!SplitRawAnswer(bytes, &records)) return false;
    FireAll([&records](ISNSQueryCrossSvrProtocolHandlerEvent& sink) {
        // Begin and end are sent even when there are no records. The record pointers die with the
        // local list, so a sink must copy what it wants to keep.
        sink.OnQueryAnswerBegin();
        for (const RawRecord& record : records) {
            switch (record.kind) {
                case CrossSvrRawKind::kGroupCount:
                    sink.OnGroupCountRecord(As<GroupCountRecord>(record.bytes));
                    break;
                case CrossSvrRawKind::kPlaymate:
                    sink.OnPlaymateRecord(As<PlaymateInfo>(record.bytes));
                    break;
                case CrossSvrRawKind::kStatus:
                    sink.OnPlaymateStatus(As<StatusRecord>(record.bytes));
                    break;
                case CrossSvrRawKind::kRank:
                    sink.OnRankRecord(As<CrossSvrRankRecord>(record.bytes));
                    break;
            }
        }
        sink.OnQueryAnswerEnd();
    });
    return true;
}

CNotifyReportHandler::CNotifyReportHandler()
    : TStandInProtocolHandler(kNotifyReportHandlerClassId, kNotifyReportProtocolId) {}

// Moves the face part from right behind the entries to its fixed offset. With a count of 2 the
// entries end at 12 + 2 * 176 = 364, so a raw push of 376 bytes has 12 face bytes, and the result
// is 176012 + 12 = 176024 bytes long.
std::vector<uint8_t> ExpandRawReportPush(const std::vector<uint8_t>& raw) {
    constexpr size_t kEntries = 12;
    constexpr size_t kEntrySize = 176;
    if (raw.size() < kEntries) return {};
    int16_t count = 0;
    std::memcpy(&count, raw.data() + 8, sizeof count);
    // A negative count must go before the cast, which would make it huge. At the limit of 1000 the
    // entries end at 12 + 1000 * 176 = 176012, just where the face part starts, so the two cannot
    // overlap.
    if (count < 0 || static_cast<size_t>(count) > kMaxRawReportEntries) return {};
    const size_t entriesEnd = kEntries + static_cast<size_t>(count) * kEntrySize;
    if (entriesEnd > raw.size()) return {};
    const size_t faceBytes = raw.size() - entriesEnd;
    // At least four zero bytes follow the entries, so a push without a face part still has a
    // readable face count of 0. It also means that a valid push is never empty.
    std::vector<uint8_t> push(kReportPushFaceOffset + (faceBytes < 4 ? 4 : faceBytes), 0);
    std::memcpy(push.data(), raw.data(), entriesEnd);
    if (faceBytes) std::memcpy(push.data() + kReportPushFaceOffset, raw.data() + entriesEnd, faceBytes);
    return push;
}

void CNotifyReportHandler::PushReport(std::vector<uint8_t> push) {
    // The bytes go out as given, so the caller must pass the expanded layout. The lambda is
    // mutable because the sink takes a writable pointer.
    Push([push = std::move(push)](ISNSNotifyReportProtocolHandlerEvent& sink) mutable {
        sink.OnNotifyReport(push.data(), static_cast<uint32_t>(push.size()));
    });
}

bool CNotifyReportHandler::DeliverPushBytes(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> push = ExpandRawReportPush(bytes);
    if (push.empty()) return false;
    // The sinks share this one buffer, so what one of them corrects is seen by those called after
    // it.
    FireAll([&push](ISNSNotifyReportProtocolHandlerEvent& sink) {
        sink.OnNotifyReport(push.data(), static_cast<uint32_t>(push.size()));
    });
    return true;
}

CGameQuilletChannelHandler::CGameQuilletChannelHandler()
    : TStandInProtocolHandler(kGameQuilletChannelHandlerClassId, kGameQuilletChannelProtocolId) {}

void RegisterSharedHandlers() {
    RegisterHandlerClass(kWendropModule, kRequestTelluGroupHandlerClassId, MakeHandler<CRequestTelluGroupHandler>);
    RegisterHandlerClass(kWendropModule, kQueryCrossSvrHandlerClassId, MakeHandler<CQueryCrossSvrHandler>);
    RegisterHandlerClass(kWendropModule, kNotifyReportHandlerClassId, MakeHandler<CNotifyReportHandler>);
    RegisterHandlerClass(kWendropModule, kGameQuilletChannelHandlerClassId, MakeHandler<CGameQuilletChannelHandler>);
}

}  // namespace wendrop
