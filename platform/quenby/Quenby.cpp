#include "platform/quenby/Quenby.h"

#include <algorithm>

#include "platform/quenby/CURLRequestStandIn.h"
#include "platform/sdk/IHttpRequestTaskEvent.h"
#include "platform/winfile/FileSystem.h"

#ifdef IDENTO_HAVE_KELMAR2
#include "platform/kelmar2/ObjectCatalogue.h"
#endif

namespace quenby {

namespace {
size_t g_live = 0;
std::u16string g_replyFile;
bool g_initializeAnswer = true;
bool g_requestAnswer = true;
std::vector<CURLRequestStandIn*>& Live() {
    static std::vector<CURLRequestStandIn*> live;
    return live;
}
constexpr const char* kReplyHead = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n";
}  // namespace

CURLRequestStandIn::CURLRequestStandIn() {
    ++g_live;
    Live().push_back(this);
}

CURLRequestStandIn::~CURLRequestStandIn() {
    CancelScheduled();
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    --g_live;
}

void CURLRequestStandIn::Release() {
    if (m_delivering)
        m_released = true;
    else
        delete this;
}

bool CURLRequestStandIn::Initialize(uint32_t flags) {
    m_initializations.push_back(flags);
    return g_initializeAnswer;
}

bool CURLRequestStandIn::Request(const URLRequestParam* param) {
    if (!param) return false;
    m_requests.push_back(*param);
    if (!g_requestAnswer) return false;
    CancelScheduled();
    m_running = true;
    if (!g_replyFile.empty()) AnswerFromFile(g_replyFile);
    return true;
}

void CURLRequestStandIn::Stop() {
    ++m_stops;
    m_running = false;
    CancelScheduled();
}

template <class Event>
void CURLRequestStandIn::Deliver(Event event) {
    if (!m_running) return;
    ++m_delivering;
    event();
    --m_delivering;
    if (m_released && m_delivering == 0) delete this;
}

void CURLRequestStandIn::DeliverHead(const std::string& bytes) {
    Deliver([&] {
        m_producer.Fire(&IHttpRequestTaskEvent::OnHttpHeadResponse, static_cast<IURLRequest*>(this),
                        reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    });
}

void CURLRequestStandIn::DeliverBody(const std::string& bytes) {
    Deliver([&] {
        m_producer.Fire(&IHttpRequestTaskEvent::OnHttpReceive, static_cast<IURLRequest*>(this),
                        reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    });
}

void CURLRequestStandIn::DeliverFinished() {
    Deliver([&] {
        m_running = false;
        m_producer.Fire(&IHttpRequestTaskEvent::OnHttpFinished, static_cast<IURLRequest*>(this));
    });
}

void CURLRequestStandIn::DeliverFailure(int32_t errorCode) {
    Deliver(
        [&] { m_producer.Fire(&IHttpRequestTaskEvent::OnReqestFailed, static_cast<IURLRequest*>(this), errorCode); });
}

void CURLRequestStandIn::AnswerFromFile(const std::u16string& path) {
    auto post = [this](std::function<void()> task) {
        auto id = std::make_shared<tessaly2::TaskId>(0);
        *id = tessaly2::TimerQueue::Instance().Post(0, [this, id, task = std::move(task)] {
            m_scheduled.erase(std::remove(m_scheduled.begin(), m_scheduled.end(), *id), m_scheduled.end());
            task();
        });
        m_scheduled.push_back(*id);
    };
    std::vector<uint8_t> bytes;
    if (win::ReadFileBytesLimited(path, bytes, win::kMaxTextFileBytes) != win::ReadResult::Ok) {
        post([this] { DeliverFailure(kReplyFileMissing); });
        return;
    }
    post([this] { DeliverHead(kReplyHead); });
    for (size_t at = 0; at < bytes.size(); at += kReplyChunkBytes) {
        const size_t end = std::min(bytes.size(), at + kReplyChunkBytes);
        std::string chunk(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(end));
        post([this, chunk] { DeliverBody(chunk); });
    }
    post([this] { DeliverFinished(); });
}

void CURLRequestStandIn::CancelScheduled() {
    for (tessaly2::TaskId id : m_scheduled) tessaly2::TimerQueue::Instance().Cancel(id);
    m_scheduled.clear();
}

CURLRequestStandIn* CURLRequestStandIn::Newest() { return Live().empty() ? nullptr : Live().back(); }

// --- The library ------------------------------------------------------------------------------------

IObject* CreateObject(uint32_t classId) { return classId == kURLRequestClassId ? new CURLRequestStandIn : nullptr; }

bool RegisterClasses() {
#ifdef IDENTO_HAVE_KELMAR2
    kelmar2::RegisterClass(kModuleName, kURLRequestClassId, [](IObject*) { return CreateObject(kURLRequestClassId); });
    return true;
#else
    return false;
#endif
}

void UnregisterClasses() {
#ifdef IDENTO_HAVE_KELMAR2
    kelmar2::UnregisterClass(kModuleName, kURLRequestClassId);
#endif
}

void SetReplyFile(std::u16string windowsPath) { g_replyFile = std::move(windowsPath); }
void SetInitializeAnswer(bool answer) { g_initializeAnswer = answer; }
void SetRequestAnswer(bool answer) { g_requestAnswer = answer; }
size_t LiveObjectCount() { return g_live; }

}  // namespace quenby
