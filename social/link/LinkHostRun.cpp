/*
 * Takes one social link from server list to logout and keeps a timed transcript of it. Start fills
 * the base data, has the module create the handler host and hooks a sink to the host and another
 * to its session. Events come back through those sinks, which set the link and login flags that
 * LogInAndBeat pumps on before it tells the heartbeats. Stop logs out and takes it all apart, so
 * the calls go Start, LogInAndBeat, Stop.
 */
#include "social/link/LinkHostRun.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/hallsvc/COwnPlayerServices.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IProtocolHandlerFactory.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/IQuilletSessionProtocolHandler.h"
#include "platform/sdk/ServerListTable.h"
#include "platform/tessaly2/CIPPairConnectorStandIn.h"
#include "platform/tessaly2/Clock.h"
#include "platform/wendrop/SessionHandlers.h"
#include "platform/wendrop/SharedHandlers.h"
#include "platform/wendrop/StandInProtocolHandler.h"
#include "platform/wendrop/Wendrop.h"
#include "platform/winfile/ProfileString.h"
#include "social/interfaces/IQuilletProtocolHandlerHostEvent.h"
#include "social/interfaces/IQuilletSession.h"
#include "social/interfaces/IQuilletSessionEvent.h"

namespace link_host {

namespace {
constexpr const char16_t* kServerListFile = u"C:\\Config\\ServerList.ini";
// The module keeps 100 social servers; a damaged list file is cut well above that.
constexpr uint32_t kMaxServers = 1000;
constexpr uint32_t kLoginTimeoutMilliseconds = 60000;
constexpr uint32_t kLinkWaitMilliseconds = 2000;

// "<server id> <dotted IPv4>"; false for anything else.
bool ParseServer(const std::u16string& text, uint16_t* id, uint32_t* ipv4) {
    const size_t blank = text.find(u' ');
    // At most five digits before the blank keep the sum at 99999 or less, so the 32-bit number
    // cannot overflow. An id such as 70000 gets through here and is refused by the 0xffff check
    // below.
    if (blank == 0 || blank == std::u16string::npos || blank > 5) return false;
    uint32_t number = 0;
    for (size_t i = 0; i < blank; ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        number = number * 10 + (text[i] - u'0');
    }
    if (number > 0xffff) return false;
    *ipv4 = tessaly2::ParseDottedAddress(text.substr(blank + 1));
    *id = static_cast<uint16_t>(number);
    // An address that comes out as 0 counts as unreadable. Both outputs are already written by
    // then, so a caller must ignore them on false.
    return *ipv4 != 0;
}

// Section "110" of the list file: Count, then Server1 to ServerN.
std::vector<std::pair<uint16_t, uint32_t>> ReadSocialServers(std::string& problems) {
    std::vector<std::pair<uint16_t, uint32_t>> servers;
    uint32_t count = win::GetPrivateProfileIntW(u"110", u"Count", 0, kServerListFile);
    if (count > kMaxServers) count = kMaxServers;
    // Keys count from 1. An entry that does not parse adds a problem line and the loop goes on, so
    // the result can be shorter than Count; duplicate ids are kept, in file order.
    for (uint32_t n = 1; n <= count; ++n) {
        char16_t value[64] = {};
        const std::u16string key = u"Server" + win::Utf8ToUtf16(std::to_string(n));
        win::GetPrivateProfileStringW(u"110", key.c_str(), u"", value, 64, kServerListFile);
        uint16_t id = 0;
        uint32_t ipv4 = 0;
        if (ParseServer(value, &id, &ipv4))
            servers.emplace_back(id, ipv4);
        else
            problems += "ServerList.ini " + win::Utf16ToUtf8(key) + " is not \"<id> <IPv4>\", skipped\n";
    }
    return servers;
}

}  // namespace

// Both sinks belong to the run they point back to and keep no state of their own: an event becomes
// a flag on the run, a transcript line, or both.
struct SocialLinkRun::Sinks {
    struct HostSink final : IQuilletProtocolHandlerHostEvent {
        SocialLinkRun* run = nullptr;
        virtual ~HostSink() = default;
        int32_t IsValid() override { return 1; }
        void OnDisconnect() override {
            run->SetLinkUp(false);
            run->Note("link down");
        }
        void OnConnectSuccess() override {
            run->SetLinkUp(true);
            // The event carries no address, so it is taken from the last attempt of the newest
            // connector; without a connector or an attempt the line shows a question mark.
            const auto* connector = tessaly2::CIPPairConnectorStandIn::Newest();
            const std::string address = connector && !connector->Attempts().empty()
                                            ? win::Utf16ToUtf8(connector->Attempts().back().addressText)
                                            : std::string("?");
            run->Note("link up (" + address + ")");
        }
        void OnCacheTaskResult(const CacheTask* task) override {
            // The stand-in handlers put their class id in the first send parameter.
            if (!task) return;
            char classId[16];
            std::snprintf(classId, sizeof classId, "0x%x", task->param1);
            run->Note("sent request " + std::to_string(task->requestNumber) + " of handler " + classId +
                      " over the link");
        }
    } host;
    struct SessionSink final : IQuilletSessionEvent {
        SocialLinkRun* run = nullptr;
        virtual ~SessionSink() = default;
        int32_t IsValid() override { return 1; }
        void OnLoginSucc() override {
            run->SetLoggedIn(true);
            run->Note("logged in");
        }
        // Leaves the login flag alone, so after a refused login LogInAndBeat still waits out its
        // limit and adds its own line.
        void OnLoginFail() override { run->Note("login failed"); }
        void OnKicked(uint32_t reason) override {
            run->SetLoggedIn(false);
            run->Note("kicked, reason " + std::to_string(reason));
        }
    } session;
};

SocialLinkRun::SocialLinkRun(lumora::Hall& hall) : m_hall(hall), m_sinks(new Sinks) {
    m_sinks->host.run = this;
    m_sinks->session.run = this;
}

// Frees just the sinks. After a Start that hooked them up, Stop has to run first, because it takes
// them off the host and the session.
SocialLinkRun::~SocialLinkRun() { delete m_sinks; }

void SocialLinkRun::Note(const std::string& line) {
    m_transcript += "social link: " + std::to_string(tessaly2::GetTickCount() - m_startTick) + " ms: " + line + "\n";
}

void SocialLinkRun::Start(hallsvc::COwnPlayerServices& services) {
    m_startTick = tessaly2::GetTickCount();
    // The block states its own size, 300, in its first four bytes, and the UIN is read from the
    // next four. If GetLoginInfo reports failure, m_uin stays as it was.
    std::vector<uint8_t> login(300, 0);
    const uint32_t size = 300;
    std::memcpy(login.data(), &size, 4);
    if (services.Login().GetLoginInfo(login.data())) std::memcpy(&m_uin, login.data() + 4, 4);
    std::string problems;
    const auto servers = ReadSocialServers(problems);
    // Has to come before Initialize, which starts connecting at once and needs the servers in
    // place.
    services.BaseData().SetServerLists({{kSocialServerType, servers}});
    m_transcript += problems.empty() ? std::string() : "social link: " + problems;
    Note(std::to_string(servers.size()) + " social servers in the base data");
    wendrop::RegisterSessionHandlers();
    wendrop::RegisterSharedHandlers();
    m_factory = m_hall.Context().GetProtocolHandlerFactory();

    // Deliver must have run the lambda by the time it returns, since m_hostObject is read right
    // after it.
    m_hall.Deliver([&] {
        m_hostObject = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kQuilletProtocolHandlerHostClassId);
    });
    m_host = lumora::ModuleInterface<IQuilletProtocolHandlerHost>(m_hostObject, kQuilletProtocolHandlerHostClassId);
    auto* producer = dynamic_cast<IEventProducer*>(m_hostObject);
    // A host object that lacks an interface stays in m_hostObject, so Stop still releases it.
    // m_session is not set on this path, and LogInAndBeat returns at once without it.
    if (!m_host || !producer || !m_factory) {
        Note("the module made no handler host");
        return;
    }
    // Hooked up before Initialize so that a connect event raised during that call is not missed.
    producer->AddEventSink(&m_sinks->host, 0);
    bool started = false;
    m_hall.Deliver([&] { started = m_host->Initialize(); });
    Note(started ? "handler host made, connecting" : "the handler host did not start its connection");
    services.SNS().SetHost(m_host);
    m_session = m_host->GetQuilletSession();
    if (auto* sessionProducer = dynamic_cast<IEventProducer*>(m_session))
        sessionProducer->AddEventSink(&m_sinks->session, 0);
}

IQuilletProtocolHandler* SocialLinkRun::MakeHandler(uint32_t classId) {
    IObject* object = m_factory->CreateProtocolHandler(nullptr, wendrop::kWendropModule, classId);
    auto* handler = dynamic_cast<IQuilletProtocolHandler*>(object);
    if (!handler && object) m_factory->ReleaseProtocolHandler(object, 0);
    if (handler) m_handlers.push_back(handler);
    return handler;
}

// The session's records as the relationship manager sends them, word by word.
void SocialLinkRun::SendRecord(IQuilletProtocolHandler* handler, const std::vector<uint32_t>& words, uint32_t timeout) {
    auto* sessionHandler = dynamic_cast<IQuilletSessionProtocolHandler*>(handler);
    if (!sessionHandler) return;
    const uint32_t length = static_cast<uint32_t>(words.size() * sizeof(uint32_t));
    m_hall.Deliver([&] { sessionHandler->SendRequest(words.data(), length, timeout); });
}

void SocialLinkRun::LogInAndBeat(uint32_t milliseconds, const Pump& pump) {
    if (!m_session) return;
    pump(kLinkWaitMilliseconds, [&] { return m_linkUp; });
    if (!m_linkUp) {
        Note("no link in time");
        return;
    }
    IQuilletProtocolHandler* login = MakeHandler(kSessionLoginHandlerClassId);
    IQuilletProtocolHandler* heart = MakeHandler(kSessionHeartHandlerClassId);
    // The order login, heart, logout matters: Stop finds the logout handler at index 2 and sends
    // its record only when m_handlers holds exactly three.
    IQuilletProtocolHandler* logout = MakeHandler(kSessionLogoutHandlerClassId);
    m_hall.Deliver([&] {
        m_session->SetLoginHandler(login);
        m_session->SetHeartHandler(heart);
        m_session->SetLogoutHandler(logout);
    });
    // Own UIN, time, state flag 0, constant 2.
    SendRecord(login, {m_uin, static_cast<uint32_t>(tessaly2::GetWallTime()), 0, 2}, kLoginTimeoutMilliseconds);
    m_hall.Deliver([&] { m_session->Login(); });
    pump(kLinkWaitMilliseconds, [&] { return m_loggedIn; });
    if (!m_loggedIn) {
        Note("not logged in in time");
        return;
    }
    // The first beat (own UIN, state flag, hall version, 0); the session repeats it.
    SendRecord(heart, {m_uin, 0, 0, 0}, 0);
    auto* beats = dynamic_cast<wendrop::StandInHandlerCore*>(heart);
    const uint32_t until = tessaly2::GetTickCount() + milliseconds;
    // The signed difference keeps this right when the 32-bit tick count wraps: with until at 0x10
    // and the clock at 0xFFFFFFF0 it is 0x20, so 32 ms are left. It also means milliseconds must
    // stay below 2^31, or the loop ends before its first pass.
    while (static_cast<int32_t>(until - tessaly2::GetTickCount()) > 0) {
        const size_t told = m_beatsTold;
        pump(until - tessaly2::GetTickCount(), [&] { return beats && beats->Requests().size() > told; });
        for (; beats && m_beatsTold < beats->Requests().size(); ++m_beatsTold)
            Note("heartbeat " + std::to_string(m_beatsTold + 1));
    }
}

void SocialLinkRun::Stop(hallsvc::COwnPlayerServices& services) {
    if (!m_hostObject) return;
    // Logging out as the relationship manager will: the logout record, then StopLogin.
    if (m_loggedIn && m_handlers.size() == 3) {
        SendRecord(m_handlers[2], {m_uin, 0}, 0);
        m_hall.Deliver([&] { m_session->StopLogin(); });
        Note("logged out");
    }
    // The order follows who uses what: the session lets go of the handlers before they are
    // released, the social root stops handing out the host before it is finalised, and the host
    // object goes last. m_host and m_session can be null here after a Start that gave up early.
    m_hall.Deliver([&] {
        if (m_session) {
            m_session->RemoveLoginHandler();
            m_session->RemoveHeartHandler();
            m_session->RemoveLogoutHandler();
            if (auto* sessionProducer = dynamic_cast<IEventProducer*>(m_session))
                sessionProducer->RemoveEventSink(&m_sinks->session);
        }
        for (IQuilletProtocolHandler* handler : m_handlers) m_factory->ReleaseProtocolHandler(handler, 0);
        m_handlers.clear();
        services.SNS().SetHost(nullptr);
        if (auto* producer = dynamic_cast<IEventProducer*>(m_hostObject)) producer->RemoveEventSink(&m_sinks->host);
        if (m_host) m_host->Finalize();
        m_hall.Context().ReleaseObject(m_hostObject, 0);
    });
    m_hostObject = nullptr;
    m_host = nullptr;
    m_session = nullptr;
    services.BaseData().SetServerLists({});
    Note("link closed");
}

}  // namespace link_host
