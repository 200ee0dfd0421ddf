/*
 * Feeds the social servers from the hall's list file into the base data, then watches the link and
 * its session and tells what happens with the time since the start. The event sinks turn callbacks
 * into flags and counters on the run, and the wait methods pump until these change. Prepare comes
 * first because it sets the tick that every timed line is measured from; Attach then subscribes
 * the sinks. Stop has to run while the host and session still exist, since both are borrowed.
 */
#include "host/runs/social/LinkHostRun.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/hallsvc/COwnPlayerServices.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/IQuilletSessionProtocolHandler.h"
#include "platform/sdk/ServerListTable.h"
#include "platform/tessaly2/CIPPairConnectorStandIn.h"
#include "platform/tessaly2/Clock.h"
#include "platform/winfile/ProfileString.h"
#include "social/interfaces/IQuilletProtocolHandlerHostEvent.h"
#include "social/interfaces/IQuilletSession.h"
#include "social/interfaces/IQuilletSessionEvent.h"

namespace link_host {

namespace {
constexpr const char16_t* kServerListFile = u"C:\\Config\\ServerList.ini";
// The module keeps 100 social servers; a damaged list file is cut well above that.
constexpr uint32_t kMaxServers = 1000;
// Applied to the link and to the login separately, so WaitForLogin allows up to 4000 ms of pumping
// in all.
constexpr uint32_t kLinkWaitMilliseconds = 2000;

// "<server id> <dotted IPv4>"; false for anything else.
bool ParseServer(const std::u16string& text, uint16_t* id, uint32_t* ipv4) {
    const size_t blank = text.find(u' ');
    // The blank's position is also the number of id digits: 0 means no id, and five digits at most
    // keep the sum below 100000, far from overflowing.
    if (blank == 0 || blank == std::u16string::npos || blank > 5) return false;
    uint32_t number = 0;
    for (size_t i = 0; i < blank; ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        number = number * 10 + (text[i] - u'0');
    }
    // Five digits can still exceed 16 bits: 65535 passes, 70000 is refused here before the cast
    // could cut it to 4464.
    if (number > 0xffff) return false;
    *ipv4 = tessaly2::ParseDottedAddress(text.substr(blank + 1));
    *id = static_cast<uint16_t>(number);
    // A zero address counts as a failure. Both outputs have been written by now, so the caller
    // must go by the result and not by the values.
    return *ipv4 != 0;
}

// Section "110" of the list file: Count, then Server1 to ServerN.
std::vector<std::pair<uint16_t, uint32_t>> ReadSocialServers(std::vector<std::string>& problems) {
    std::vector<std::pair<uint16_t, uint32_t>> servers;
    uint32_t count = win::GetPrivateProfileIntW(u"110", u"Count", 0, kServerListFile);
    if (count > kMaxServers) count = kMaxServers;
    // Keys are numbered from 1. A bad entry is reported and skipped without ending the loop, so
    // the list can be shorter than Count but keeps the file's order and any duplicates.
    for (uint32_t n = 1; n <= count; ++n) {
        char16_t value[64] = {};
        const std::u16string key = u"Server" + win::Utf8ToUtf16(std::to_string(n));
        win::GetPrivateProfileStringW(u"110", key.c_str(), u"", value, 64, kServerListFile);
        uint16_t id = 0;
        uint32_t ipv4 = 0;
        if (ParseServer(value, &id, &ipv4))
            servers.emplace_back(id, ipv4);
        else
            problems.push_back("ServerList.ini " + win::Utf16ToUtf8(key) + " is not \"<id> <IPv4>\", skipped");
    }
    return servers;
}

// What a request sent over the link asks, by the stand-in handler's class id.
const char* HandlerName(uint32_t classId) {
    static const struct {
        uint32_t id;
        const char* name;
    } kNames[] = {
        {0x2001005, "save the own avatar"},
        {0x2001007, "all profiles"},
        {0x2002002, "login"},
        {0x2002004, "fetch"},
        {0x200200b, "report"},
        {0x2002010, "messenger groups"},
        {0x2002011, "another player's avatar"},
        {0x2002015, "cross-server query"},
        {0x200201a, "chat signature"},
        {0x200201c, "temporary-chat limit"},
        {0x200201d, "mission login"},
        {0x2002020, "locked currency"},
        {0x2002024, "mission status"},
        {0x2002027, "mission version"},
        {0x200202c, "feed confirmation"},
        {0x200202e, "notice subscription"},
        {0x2002041, "VIP info"},
        {0x2002056, "quick game"},
    };
    for (const auto& entry : kNames)
        if (entry.id == classId) return entry.name;
    return "?";
}

}  // namespace

// Both sinks live in one heap object and reach the run through a plain pointer, which the
// constructor sets before anything can subscribe them. The callbacks use it without a test.
struct SocialLinkRun::Sinks {
    struct HostSink final : IQuilletProtocolHandlerHostEvent {
        SocialLinkRun* run = nullptr;
        virtual ~HostSink() = default;
        int32_t IsValid() override { return 1; }
        void OnDisconnect() override {
            // A lost link ends the login too. Clearing the link flag also counts a drop, which is
            // what WaitForDropAndReconnect looks for.
            run->SetLinkUp(false);
            run->SetLoggedIn(false);
            run->Note("link down");
        }
        void OnConnectSuccess() override {
            run->SetLinkUp(true);
            // The event carries no address, so it is taken from the last attempt of the newest
            // connector; "?" stands in when there is no connector or no attempt.
            const auto* connector = tessaly2::CIPPairConnectorStandIn::Newest();
            const std::string address = connector && !connector->Attempts().empty()
                                            ? win::Utf16ToUtf8(connector->Attempts().back().addressText)
                                            : std::string("?");
            run->Note("link up (" + address + ")");
        }
        void OnCacheTaskResult(const CacheTask* task) override {
            // The stand-in handlers put their class id in the first send parameter.
            if (!task) return;
            // Heartbeats are split off first, so they are counted and never reach the handler name
            // lookup.
            if (task->param1 == kSessionHeartHandlerClassId) {
                // The first beat says the link is alive; the rest only with --verbose.
                const std::string beat = "heartbeat " + std::to_string(++run->m_beats) + " (request " +
                                         std::to_string(task->requestNumber) + ")";
                if (run->m_beats == 1)
                    run->Note(beat + "; one every 2 s from now on");
                else
                    run->Detail(beat);
                return;
            }
            // Room enough for "0x", eight hex digits and the terminator, 11 characters in all.
            char classId[16];
            std::snprintf(classId, sizeof classId, "0x%x", task->param1);
            run->Detail("sent request " + std::to_string(task->requestNumber) + " of handler " + classId + " (" +
                        HandlerName(task->param1) + ") over the link");
        }
    } host;
    struct SessionSink final : IQuilletSessionEvent {
        SocialLinkRun* run = nullptr;
        virtual ~SessionSink() = default;
        int32_t IsValid() override { return 1; }
        void OnLoginSucc() override {
            // The relationship manager sends the login record and then asks the session to log
            // in, which sends it once more: the server answers both, so the session tells two
            // logins and everyone listening (the mission proxy among them) hears both.
            if (run->m_loggedIn) {
                // The flag is already set; the call is made for its counter, so the repeated
                // answer adds to m_logins as well.
                run->SetLoggedIn(true);
                run->Note(
                    "logged in again: the answer to the session's own login request, sent after the "
                    "relationship manager's (the hall's order, not a fault)");
                return;
            }
            run->SetLoggedIn(true);
            run->Note("logged in");
        }
        void OnLoginFail() override { run->Note("login failed"); }
        void OnKicked(uint32_t reason) override {
            // Only the login is cleared: the link flag and the drop count change when the host
            // reports a disconnect.
            run->SetLoggedIn(false);
            run->Note("kicked, reason " + std::to_string(reason));
        }
    } session;
};

SocialLinkRun::SocialLinkRun(lumora::Hall& hall) : Step("social link"), m_hall(hall), m_sinks(new Sinks) {
    m_sinks->host.run = this;
    m_sinks->session.run = this;
}

// Frees the sinks without unsubscribing them, so after a successful Attach, Stop must have run
// before the run is destroyed.
SocialLinkRun::~SocialLinkRun() { delete m_sinks; }

void SocialLinkRun::Note(const std::string& line) {
    Step::Note(std::to_string(tessaly2::GetTickCount() - m_startTick) + " ms: " + line);
}

void SocialLinkRun::Detail(const std::string& line) {
    Step::Detail(std::to_string(tessaly2::GetTickCount() - m_startTick) + " ms: " + line);
}

void SocialLinkRun::Prepare(hallsvc::COwnPlayerServices& services) {
    // Taken before the first timed line, because Note and Detail subtract it; until then they
    // would show the raw tick count.
    m_startTick = tessaly2::GetTickCount();
    std::vector<std::string> problems;
    const auto servers = ReadSocialServers(problems);
    services.BaseData().SetServerLists({{kSocialServerType, servers}});
    // Goes to the base class directly, so these lines about the file carry no time stamp.
    for (const std::string& problem : problems) Step::Note(problem);
    Note(std::to_string(servers.size()) + " social servers in the base data");
}

void SocialLinkRun::Attach(IQuilletProtocolHandlerHost* host) {
    auto* producer = dynamic_cast<IEventProducer*>(host);
    if (!host || !producer) {
        Note("the social root has no handler host");
        return;
    }
    m_host = host;
    producer->AddEventSink(&m_sinks->host, 0);
    // This only tells the present state; m_linkUp itself is set by the sink's OnConnectSuccess.
    Note(host->IsConnected() ? "the social root's handler host is connected"
                             : "the social root's handler host is connecting");
    m_session = m_host->GetQuilletSession();
    // The cast of a null session gives null, so nothing is subscribed then, and WaitForLogin and
    // WaitForDropAndReconnect return at once.
    if (auto* sessionProducer = dynamic_cast<IEventProducer*>(m_session))
        sessionProducer->AddEventSink(&m_sinks->session, 0);
}

void SocialLinkRun::WaitForLogin(const Pump& pump) {
    if (!m_session) return;
    // Waiting in two stages lets the message say which step was missing, the link or the login.
    pump(kLinkWaitMilliseconds, [&] { return m_linkUp; });
    if (!m_linkUp) {
        CouldNotRun("no link in time (see the connect rule in Scenario/OwnPlayer.txt)");
        return;
    }
    pump(kLinkWaitMilliseconds, [&] { return m_loggedIn; });
    if (!m_loggedIn) CouldNotRun("not logged in in time (no login reply in Scenario/OwnPlayer.txt)");
}

void SocialLinkRun::WaitForBeats(uint32_t milliseconds, const Pump& pump) {
    // The condition is never met, so the pump gets the whole time; the beats are counted by the
    // host sink meanwhile.
    if (m_loggedIn) pump(milliseconds, [] { return false; });
}

void SocialLinkRun::WaitForDropAndReconnect(uint32_t milliseconds, const Pump& pump) {
    if (!m_session || !m_loggedIn) return;
    // Counters are compared and not flags, since the link could drop and come back between two
    // looks at the condition. With one drop already counted, the wait ends when m_drops reaches 2.
    const size_t drops = m_drops, logins = m_logins;
    pump(milliseconds, [&] { return m_drops > drops; });
    if (m_drops == drops) {
        Note("the link did not drop in time");
        return;
    }
    // A new full time limit starts here, so the two waits together may take twice `milliseconds`.
    pump(milliseconds, [&] { return m_linkUp && m_logins > logins; });
    // The link flag tells which step is missing: up means that only the login did not come, down
    // that the link did not return.
    if (m_logins == logins) Note(m_linkUp ? "not logged in again in time" : "no reconnect in time");
}

void SocialLinkRun::Stop(hallsvc::COwnPlayerServices& services) {
    if (m_host) {
        // The callable reads m_session and m_host, so both are cleared only after Deliver has
        // returned. Clearing them also makes a second Stop skip this block.
        m_hall.Deliver([&] {
            if (auto* sessionProducer = dynamic_cast<IEventProducer*>(m_session))
                sessionProducer->RemoveEventSink(&m_sinks->session);
            if (auto* producer = dynamic_cast<IEventProducer*>(m_host)) producer->RemoveEventSink(&m_sinks->host);
        });
        m_host = nullptr;
        m_session = nullptr;
    }
    // Done even when Attach found no host, because Prepare may have filled the lists all the same.
    services.BaseData().SetServerLists({});
}

}  // namespace link_host
