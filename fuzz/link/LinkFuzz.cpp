// Input: byte 0 sets the stage: bits 0-1 the social servers in the base data (0: none until a
// base-data op brings two), bit 2 short periods and budgets in the configuration store, bit 3 a
// connect-helper settings file that allows four tries. Then a script of at most 2000 ops, each an
// op byte (its value modulo 17) and its operands, until the bytes run out:
//    0 the connector's newest started attempt succeeds     1 it fails (i16 code)
//    2 the base connection is lost (i16 code)
//    3 login answer (byte: below 0x80 success, else its signed value as the refusal)
//    4 logout push (byte: bit 0 the own UIN, else a u32 UIN follows; the other bits the reason)
//    5 cache task (flags byte: bit 0 cache flag, bit 1 no payload; length byte, at most 64; payload)
//    6 delete a cached task (byte: below 0x80 a number the model holds, else a small number)
//    7 host Connect    8 host Disconnect    9 session Login    10 session StopLogin
//   11 increase / 12 reduce the long-link references
//   13 clock step (byte: below 0x40 that many ms, below 0x80 steps of 20 ms, else with a second
//      byte up to 60000 ms; the due timers run)
//   14 the base data is ready    15 the login data is refreshed
//   16 session task (length byte, at most 64; payload), one that asks not to be kept
// The real handler host (with its connect helper, address selector, shared handlers' manager and
// session) runs in a fresh stand-in hall for every input. After every op, and at every send, the
// link is held against a model of the cache: every request that was kept (the driver's own and the
// session handlers') in the order it was handed in. The retry budget never goes negative, the
// long-link references stay within their range, the cache holds exactly the kept requests not sent
// or deleted, in their order, each goes out once, front first and unchanged; the session's tasks go
// out in the order given, each once; every send the base connection took was told to the host's
// listeners. At the end everything is given back.
// With IDENTO_LINK_FUZZ_TRACE set, the link's state after every op goes to stderr.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/files/TINIFileManipulate.h"
#include "core/framework/IEventImpl.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/LoginInfo.h"
#include "platform/fennow2/LogStandIn.h"
#include "platform/hallsvc/CBaseDataStandIn.h"
#include "platform/hallsvc/CGameRepositoryStandIn.h"
#include "platform/hallsvc/CLoginStandIn.h"
#include "platform/hallsvc/PersonalResourceHandlers.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/Hall.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/sdk/IBaseDataProvider.h"
#include "platform/sdk/IProtocolHandlerFactory.h"
#include "platform/sdk/ServerListTable.h"
#include "platform/tessaly2/CIPPairConnectorStandIn.h"
#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/RandomSource.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/TimerQueue.h"
#include "platform/wendrop/CStandInBaseConnection.h"
#include "platform/wendrop/SessionHandlers.h"
#include "platform/wendrop/SharedHandlers.h"
#include "platform/wendrop/StandInObject.h"
#include "platform/wendrop/StandInProtocolHandler.h"
#include "platform/wendrop/Wendrop.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "social/interfaces/IQuilletProtocolHandlerHostEvent.h"
#include "social/interfaces/IQuilletSession.h"
#include "social/interfaces/IQuilletSessionEvent.h"
#include "social/link/CQuilletCommonProtocolManager.h"
#include "social/link/CQuilletConnIPSelector.h"
#include "social/link/CQuilletConnectHelper.h"
#include "social/link/CQuilletProtocolHandlerHost.h"
#include "social/link/CQuilletSession.h"

namespace {

using Host = CQuilletProtocolHandlerHost;

constexpr uint32_t kOwnUin = 10001;
constexpr uint32_t kTaskMark = 0x4c696e6b;         // param1 of the driver's own tasks
constexpr uint32_t kSessionTaskMark = 0x53657373;  // param1 of its tasks through the session
constexpr size_t kMaxOps = 2000;
constexpr size_t kMaxPayload = 64;
constexpr uint32_t kMaxStepMilliseconds = 60000;
// Beyond this much simulated time in one input the clock stands still, so that a run stays short.
constexpr uint64_t kMaxSimulatedMilliseconds = 4ull * 60 * 60 * 1000;

// The failed check goes to stderr: an inlined check's stack does not show which one it was.
void Check(bool condition, const char* what, int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "link fuzz: %s (line %d)\n", what, line);
    __builtin_trap();
}

// The file layer on a temporary folder as drive C: (the hall in C:\Lumora), for the whole run.
const win::ScopedTempDrive& Drive() {
    static const win::ScopedTempDrive drive;
    return drive;
}

void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    Drive().CreateFolder("Lumora/Config/Original");
    kelmar2::Install();
    fennow2::Install();
}

void PutHelperSettings(bool fewTries) {
    const std::string path = Drive().Host("Lumora/Config/Original/CommonQuilletCfg.ini");
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (fewTries) std::ofstream(path, std::ios::binary) << "[CommonQuilletConnection]\r\nMaxConnTryTimes=4\r\n";
    files::ClearTextFileCache();
}

std::vector<uint8_t> LoginBytes() {
    LoginInfo info;
    info.Set<LoginInfo::Uin>(kOwnUin);
    for (size_t i = 0; i < LoginInfo::kSessionKeyBytes; ++i)
        info.SetAt<LoginInfo::SessionKey>(i, static_cast<uint8_t>(0xa0 + i));
    info.Set<LoginInfo::SignatureLength>(20);
    for (size_t i = 0; i < 20; ++i) info.SetAt<LoginInfo::Signature>(i, static_cast<uint8_t>(0x40 + i));
    return std::vector<uint8_t>(info.data(), info.data() + info.size());
}

std::vector<std::pair<uint16_t, uint32_t>> Servers(size_t count) {
    std::vector<std::pair<uint16_t, uint32_t>> servers;
    for (size_t i = 0; i < count; ++i)
        servers.emplace_back(static_cast<uint16_t>(i + 1), 0x0000000au | static_cast<uint32_t>(i + 1) << 24);
    return servers;
}

class Script {
public:
    Script(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Done() const { return m_at >= m_size; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint16_t Word() {
        const uint16_t low = Byte();
        return static_cast<uint16_t>(low | Byte() << 8);
    }
    uint32_t Long() {
        const uint32_t low = Word();
        return low | static_cast<uint32_t>(Word()) << 16;
    }
    std::vector<uint8_t> Bytes(size_t count) {
        count = std::min(count, m_size - m_at);
        std::vector<uint8_t> bytes(m_data + m_at, m_data + m_at + count);
        m_at += count;
        return bytes;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// A request the model expects in the cache.
struct Kept {
    uint32_t number;
    std::vector<uint8_t> payload;
    uint32_t param1;
    uint32_t param2;
};

class LinkRun {
public:
    explicit LinkRun(uint8_t stage);
    ~LinkRun();
    void Play(Script& script);

private:
    class HostListener final : public IEventImpl<IQuilletProtocolHandlerHostEvent> {
    public:
        explicit HostListener(LinkRun& run) : m_run(run) {}
        void OnDisconnect() override {}
        void OnConnectSuccess() override {}
        void OnCacheTaskResult(const CacheTask* task) override { m_run.OnSent(task); }

    private:
        LinkRun& m_run;
    };
    class SessionListener final : public IEventImpl<IQuilletSessionEvent> {
    public:
        explicit SessionListener(LinkRun& run) : m_run(run) {}
        void OnLoginSucc() override {
            ++m_run.m_loginsHeard;
            Check(m_run.m_loginsHeard <= m_run.m_successAnswers, "a login success nobody answered");
        }
        void OnLoginFail() override {}
        void OnKicked(uint32_t) override {
            ++m_run.m_kicksHeard;
            Check(m_run.m_kicksHeard <= m_run.m_ownLogouts, "a kick without a logout push for the own player");
        }

    private:
        LinkRun& m_run;
    };

    void Deliver(const std::function<void()>& stimulus) { m_hall.Deliver(stimulus); }
    wendrop::CStandInBaseConnection* Base() const {
        return m_host ? dynamic_cast<wendrop::CStandInBaseConnection*>(m_host->BaseConnectionForTesting()) : nullptr;
    }
    template <class T>
    T* MakeHandler(uint32_t classId) {
        IObject* object = m_factory->CreateProtocolHandler(nullptr, wendrop::kWendropModule, classId);
        T* handler = dynamic_cast<T*>(object);
        Check(handler != nullptr, "no session handler from the factory");
        return handler;
    }
    void Start();
    void Stop();
    void Step(uint32_t milliseconds);
    void AddTask(Script& script);
    void AddSessionTask(Script& script);
    void DeleteTask(uint8_t choice);
    void OnSent(const CacheTask* task);
    void OnHandlerRequest(wendrop::StandInHandlerCore& handler, const wendrop::RecordedRequest& request);
    void Remember(Kept kept);
    void CheckLink();
    void Trace(uint8_t op);

    // Declared in the order they are needed: the clock and the hall's services outlive the hall,
    // which outlives the module objects made through it.
    tessaly2::ScopedManualClock m_clock;
    tessaly2::SeededRandom m_random{1};
    tessaly2::ScopedRandomSource m_randomScope{m_random};
    hallsvc::CBaseDataStandIn m_baseData;
    hallsvc::CGameRepositoryStandIn m_repository;
    hallsvc::CLoginStandIn m_login;
    lumora::LobbyControllerStandIn m_lobby;
    // The own-player manager as the session asks it: only the UIN matters.
    ::testing::NiceMock<MockIdentoManager> m_ownPlayer;
    lumora::Hall m_hall;
    HostListener m_hostListener{*this};
    SessionListener m_sessionListener{*this};

    IProtocolHandlerFactory* m_factory = nullptr;
    IObject* m_hostObject = nullptr;
    Host* m_host = nullptr;
    IQuilletSession* m_session = nullptr;
    wendrop::CSessionLoginHandler* m_loginHandler = nullptr;
    wendrop::CSessionHeartHandler* m_heartHandler = nullptr;
    wendrop::CSessionLogoutHandler* m_logoutHandler = nullptr;
    bool m_serversListed = false;
    uint64_t m_simulated = 0;
    // IDENTO_LINK_FUZZ_TRACE in the environment prints the link after every op (for reproducers).
    const bool m_trace = std::getenv("IDENTO_LINK_FUZZ_TRACE") != nullptr;

    // The model.
    uint32_t m_issued = 0;                   // the last request number handed out
    std::vector<uint32_t> m_everKept;        // every number the cache took, in order
    std::set<uint32_t> m_everKeptSet;        // the same, for look-ups
    std::deque<Kept> m_expected;             // what the cache must hold now, front first
    std::deque<Kept> m_sessionTasks;         // handed to the session and not heard sent, oldest first
    std::map<uint64_t, size_t> m_sendsTold;  // per base connection (its serial): sends told to listeners
    int m_successAnswers = 0;
    int m_loginsHeard = 0;
    int m_ownLogouts = 0;
    int m_kicksHeard = 0;
};

LinkRun::LinkRun(uint8_t stage) {
    fennow2::Reset();
    fennow2::SetAllLevels(0, 10);  // every line formatted, so that a bad format argument shows
    tessaly2::TimerQueue::Instance().Clear();
    tessaly2::TimerQueue::Instance().SetDelivery([this](const std::function<void()>& task) { m_hall.Deliver(task); });
    tessaly2::RegisterClasses();
    wendrop::ResetCatalogue();
    wendrop::RegisterSessionHandlers();
    wendrop::RegisterSharedHandlers();
    hallsvc::RegisterPersonalResourceHandlers();
    wendrop::SetRequestObserver([this](wendrop::StandInHandlerCore& handler, const wendrop::RecordedRequest& request) {
        OnHandlerRequest(handler, request);
    });
    Host::ResetRequestNumberForTesting();
    PutHelperSettings((stage & 8) != 0);

    m_hall.Context().SetModuleEntry([](uint32_t classId) -> IObject* {
        switch (classId) {
            case kQuilletProtocolHandlerHostClassId:
                return static_cast<IObject*>(new CQuilletProtocolHandlerHost);
            case kQuilletConnectHelperClassId:
                return static_cast<IObject*>(new CQuilletConnectHelper);
            case kQuilletConnIPSelectorClassId:
                return static_cast<IObject*>(new CQuilletConnIPSelector);
            case kQuilletCommonProtocolManagerClassId:
                return static_cast<IObject*>(new CQuilletCommonProtocolManager);
            case kQuilletSessionClassId:
                return static_cast<IObject*>(new CQuilletSession);
            default:
                return nullptr;
        }
    });
    m_factory = wendrop::GetProtocolHandlerFactory();
    m_hall.Context().SetProtocolHandlerFactory(m_factory);
    if (stage & 4)
        m_hall.Config().Load(
            u"[SNSSystem]\nConnectQuilletSvrTimeout=1\nMaxConnectQuilletSvrFailTimes=2\nHeartIntervalToQuilletSvr=1\n"
            u"LoginQuilletSvrTimeout=1\nMaxLoginQuilletSvrFailTimes=2\n");
    const size_t servers = stage & 3;
    if (servers) m_baseData.SetServerLists({{kSocialServerType, Servers(servers)}});
    m_serversListed = servers != 0;
    m_login.SetLoginInfo(LoginBytes());
    m_hall.Objects().RegisterGlobalObject(IBaseDataProvider::kGlobalId, &m_baseData);
    m_hall.Objects().RegisterGlobalObject(kGameRepositoryGlobalId, &m_repository);
    m_hall.Objects().RegisterGlobalObject(kLoginGlobalId, &m_login);
    m_hall.Objects().RegisterGlobalObject(kLobbyControllerGlobalId, &m_lobby);
    ON_CALL(m_ownPlayer, GetUin()).WillByDefault(::testing::Return(kOwnUin));
    m_hall.Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &m_ownPlayer);
    Start();
}

LinkRun::~LinkRun() {
    tessaly2::TimerQueue::Instance().SetDelivery(nullptr);
    tessaly2::TimerQueue::Instance().Clear();
    wendrop::SetRequestObserver({});
    wendrop::ResetCatalogue();
    (void)wendrop::TakeDiagnostics();
    lmstring::ClearStrings();
    fennow2::Reset();
    Host::ResetRequestNumberForTesting();
}

// The host as the relationship manager starts it: made, listened to and initialised (it connects
// at once), then the session's three handlers with their records.
void LinkRun::Start() {
    Deliver([this] {
        m_hostObject = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kQuilletProtocolHandlerHostClassId);
    });
    m_host = dynamic_cast<Host*>(m_hostObject);
    Check(m_host != nullptr, "no handler host");
    m_host->AddEventSink(&m_hostListener, 0);
    bool started = false;
    Deliver([&] { started = m_host->Initialize(); });
    m_session = m_host->GetQuilletSession();
    Check(m_session != nullptr, "the host made no session");
    auto* sessionProducer = dynamic_cast<IEventProducer*>(m_session);
    Check(sessionProducer != nullptr, "the session has no producer");
    sessionProducer->AddEventSink(&m_sessionListener, 0);
    // Without any server the helper waits for the list and the host counts that as under way.
    Check(started, "the host did not start");

    m_loginHandler = MakeHandler<wendrop::CSessionLoginHandler>(kSessionLoginHandlerClassId);
    m_heartHandler = MakeHandler<wendrop::CSessionHeartHandler>(kSessionHeartHandlerClassId);
    m_logoutHandler = MakeHandler<wendrop::CSessionLogoutHandler>(kSessionLogoutHandlerClassId);
    const uint32_t loginRecord[4] = {kOwnUin, 1577836800, 0, 2};
    const uint32_t heartRecord[4] = {kOwnUin, 0, 1, 0};
    const uint32_t logoutRecord[2] = {kOwnUin, 0};
    Deliver([&] {
        // Given before the handlers are bound, so they reach no host yet.
        Check(m_loginHandler->SendRequest(loginRecord, sizeof loginRecord, 60000), "login record refused");
        Check(m_heartHandler->SendRequest(heartRecord, sizeof heartRecord, 0), "heartbeat record refused");
        Check(m_logoutHandler->SendRequest(logoutRecord, sizeof logoutRecord, 0), "logout record refused");
        m_session->SetLoginHandler(m_loginHandler);
        m_session->SetHeartHandler(m_heartHandler);
        m_session->SetLogoutHandler(m_logoutHandler);
    });
    CheckLink();
}

// As the relationship manager stops: the handlers come off the session and go back, then the host
// is finalised and released. Nothing may be left.
void LinkRun::Stop() {
    Deliver([this] {
        (void)m_session->RemoveLoginHandler();
        (void)m_session->RemoveHeartHandler();
        (void)m_session->RemoveLogoutHandler();
        dynamic_cast<IEventProducer*>(m_session)->RemoveEventSink(&m_sessionListener);
        for (IObject* handler : {static_cast<IObject*>(m_loginHandler), static_cast<IObject*>(m_heartHandler),
                                 static_cast<IObject*>(m_logoutHandler)})
            Check(m_factory->ReleaseProtocolHandler(handler, 0) == 1, "a session handler was not taken back");
        m_host->RemoveEventSink(&m_hostListener);
        m_host->Finalize();
    });
    m_expected.clear();
    Check(m_host->CacheSizeForTesting() == 0, "Finalize kept cached tasks");
    Check(m_host->LongLinkReferencesForTesting() == 0, "Finalize kept long-link references");
    Check(m_host->StateForTesting() == Host::ECS_DISCONNECTED, "Finalize left the link up");
    Check(m_host->BaseConnectionForTesting() == nullptr, "Finalize kept the base connection");
    Deliver([this] { m_hall.Context().ReleaseObject(m_hostObject, 0); });
    m_hall.Context().FlushDeferredReleases();
    m_host = nullptr;
    m_session = nullptr;

    for (const std::u16string& left : m_hall.Leftovers()) {
        std::fprintf(stderr, "left behind: %s\n", std::string(left.begin(), left.end()).c_str());
        Check(false, "the hall has leftovers");
    }
    Check(kelmar2::OutstandingObjectClassIds().empty(), "a Kelmar2 factory object was not given back");
    Check(kelmar2::OutstandingBlockCount() == 0, "a Kelmar2 memory block was not given back");
    Check(wendrop::OutstandingClassIds().empty(), "a protocol object was not given back");
    Check(wendrop::LiveStandInCount() == 0, "a Wendrop stand-in is still alive");
    Check(tessaly2::LiveTimerCount() == 0, "a timer is still alive");
    Check(tessaly2::LiveObjectCount() == 0, "a Tessaly2 object is still alive");
    Check(m_login.SinkCount() == 0, "a sink is left on the login data");
    Check(m_repository.SinkCount() == 0, "a sink is left on the game repository");
    Check(tessaly2::TimerQueue::Instance().PendingCount() == 0, "a task is still queued");
}

void LinkRun::Step(uint32_t milliseconds) {
    if (m_simulated + milliseconds > kMaxSimulatedMilliseconds) milliseconds = 0;
    m_simulated += milliseconds;
    m_clock->Advance(milliseconds);
}

void LinkRun::Remember(Kept kept) {
    m_everKept.push_back(kept.number);
    m_everKeptSet.insert(kept.number);
    m_expected.push_back(std::move(kept));
}

void LinkRun::AddTask(Script& script) {
    const uint8_t flags = script.Byte();
    const size_t length = script.Byte() % (kMaxPayload + 1);
    const std::vector<uint8_t> payload = script.Bytes(length);
    const uint32_t number = m_host->GetNextRequestNumber();
    Check(number == m_issued + 1, "a request number was handed out that the driver did not see");
    m_issued = number;
    CacheTask task;
    task.requestNumber = number;
    task.messageId = static_cast<int16_t>(flags >> 2);
    const bool withoutPayload = (flags & 2) != 0;
    task.payload = withoutPayload || payload.empty() ? nullptr : payload.data();
    // Without a payload the length is what the flags' top bits claim (0 is a valid empty request).
    task.length = withoutPayload ? static_cast<uint32_t>(flags >> 5) : static_cast<uint32_t>(payload.size());
    task.param1 = kTaskMark;
    task.param2 = number;
    task.cacheFlag = flags & 1u;
    const bool keptByModel =
        m_host->StateForTesting() != Host::ECS_CONNECTED && task.cacheFlag != 0 && !(!task.payload && task.length);
    Deliver([&] { m_host->AddOneCacheTask(&task); });
    if (keptByModel) Remember({number, task.payload ? payload : std::vector<uint8_t>(), kTaskMark, number});
}

// A task for a logged-in session: it waits there and goes to the host one per tick once logged in.
// It asks not to be kept, so a link that is down then drops it and the host's cache never holds it.
void LinkRun::AddSessionTask(Script& script) {
    const size_t length = script.Byte() % (kMaxPayload + 1);
    const std::vector<uint8_t> payload = script.Bytes(length);
    const uint32_t number = m_host->GetNextRequestNumber();
    Check(number == m_issued + 1, "a request number was handed out that the driver did not see");
    m_issued = number;
    CacheTask task;
    task.requestNumber = number;
    task.messageId = 77;
    task.payload = payload.empty() ? nullptr : payload.data();
    task.length = static_cast<uint32_t>(payload.size());
    task.param1 = kSessionTaskMark;
    task.param2 = number;
    task.cacheFlag = 0;
    Deliver([&] { m_session->AddOneCacheTask(&task); });
    m_sessionTasks.push_back({number, payload, kSessionTaskMark, number});
    Check(m_sessionTasks.size() >= dynamic_cast<CQuilletSession&>(*m_session).PendingCountForTesting(),
          "the session holds more tasks than it was given");
}

void LinkRun::DeleteTask(uint8_t choice) {
    const uint32_t number = choice < 0x80 && !m_expected.empty()
                                ? m_expected[choice % m_expected.size()].number
                                : static_cast<uint32_t>(choice & 0x7f);  // sent, deleted, live or never issued
    Deliver([&] { m_host->DeleteOneCacheTask(number); });
    auto it = std::find_if(m_expected.begin(), m_expected.end(), [&](const Kept& k) { return k.number == number; });
    if (it != m_expected.end()) m_expected.erase(it);
}

// A session handler's request reaches the bound host as a cached task with the next number.
void LinkRun::OnHandlerRequest(wendrop::StandInHandlerCore& handler, const wendrop::RecordedRequest& request) {
    IQuilletProtocolHandlerHost* bound = nullptr;
    if (auto* login = dynamic_cast<wendrop::CSessionLoginHandler*>(&handler))
        bound = login->BoundHost();
    else if (auto* heart = dynamic_cast<wendrop::CSessionHeartHandler*>(&handler))
        bound = heart->BoundHost();
    else if (auto* logout = dynamic_cast<wendrop::CSessionLogoutHandler*>(&handler))
        bound = logout->BoundHost();
    else
        Check(false, "a request of a handler the driver does not know");
    if (!bound) return;
    Check(bound == m_host, "a session handler bound to another host");
    const uint32_t number = ++m_issued;
    // The host keeps it when it was not connected; Connect cannot bring the link up meanwhile.
    if (m_host->StateForTesting() != Host::ECS_CONNECTED) Remember({number, request.bytes, handler.ClassId(), 0});
}

// Every send is told with the request the base connection just took; a kept one goes out front
// first, once, unchanged.
void LinkRun::OnSent(const CacheTask* task) {
    Check(task != nullptr, "a send told without its request");
    wendrop::CStandInBaseConnection* base = Base();
    Check(base != nullptr, "a send told without a base connection");
    Check(!base->Sends().empty(), "a send told that the base connection did not take");
    const wendrop::CStandInBaseConnection::Send& last = base->Sends().back();
    const auto* bytes = static_cast<const uint8_t*>(task->payload);
    const std::vector<uint8_t> payload =
        bytes ? std::vector<uint8_t>(bytes, bytes + task->length) : std::vector<uint8_t>();
    Check(last.payload == payload && last.param1 == task->param1 && last.param2 == task->param2,
          "the send told is not the one the base connection took");
    ++m_sendsTold[base->Serial()];
    if (task->param1 == kSessionTaskMark) {
        // The session hands its tasks on oldest first; those before this one went to a link that
        // was down (they ask not to be kept) or that refused them.
        auto waiting = std::find_if(m_sessionTasks.begin(), m_sessionTasks.end(),
                                    [&](const Kept& kept) { return kept.number == task->requestNumber; });
        Check(waiting != m_sessionTasks.end(), "a session task went out twice, out of order or never given");
        Check(waiting->payload == payload && waiting->param2 == task->param2, "a session task went out changed");
        m_sessionTasks.erase(m_sessionTasks.begin(), waiting + 1);
    }
    auto it = std::find_if(m_expected.begin(), m_expected.end(),
                           [&](const Kept& kept) { return kept.number == task->requestNumber; });
    if (it == m_expected.end()) {
        Check(!m_everKeptSet.count(task->requestNumber), "a cached task went out twice or after it was deleted");
        return;
    }
    Check(it == m_expected.begin(), "a cached task went out before an older one");
    Check(it->payload == payload && it->param1 == task->param1 && it->param2 == task->param2,
          "a cached task went out changed");
    m_expected.pop_front();
}

void LinkRun::CheckLink() {
    Check(m_host->RetriesLeftForTesting() >= 0, "the retry budget went negative");
    const int32_t references = m_host->LongLinkReferencesForTesting();
    Check(references >= 0 && references <= Host::kMaxLongLinkReferences, "long-link references out of range");
    const int32_t state = m_host->StateForTesting();
    Check(state >= Host::ECS_DISCONNECTED && state <= Host::ECS_CONNECTED, "no link state");
    const std::vector<uint32_t> cached = m_host->CachedNumbersForTesting();
    // In the order they were kept...
    size_t at = 0;
    for (uint32_t number : cached) {
        while (at < m_everKept.size() && m_everKept[at] != number) ++at;
        Check(at < m_everKept.size(), "the cache holds a task out of order, or one it never took");
        ++at;
    }
    // ...and exactly those neither sent nor deleted.
    Check(cached.size() == m_expected.size() &&
              std::equal(cached.begin(), cached.end(), m_expected.begin(),
                         [](uint32_t number, const Kept& kept) { return number == kept.number; }),
          "the cache lost a task or kept one it should not have");
    if (wendrop::CStandInBaseConnection* base = Base())
        Check(base->Sends().size() == m_sendsTold[base->Serial()], "a send that was not told to the listeners");
    Check(dynamic_cast<CQuilletSession&>(*m_session).PendingCountForTesting() <= m_sessionTasks.size(),
          "the session holds a task it was not given");
}

void LinkRun::Play(Script& script) {
    for (size_t ops = 0; ops < kMaxOps && !script.Done(); ++ops) {
        const uint8_t op = script.Byte() % 17;
        switch (op) {
            case 0:
                if (auto* connector = tessaly2::CIPPairConnectorStandIn::Newest()) connector->Succeed();
                break;
            case 1: {
                const int32_t code = static_cast<int16_t>(script.Word());
                if (auto* connector = tessaly2::CIPPairConnectorStandIn::Newest()) connector->Fail(code);
                break;
            }
            case 2: {
                const int32_t code = static_cast<int16_t>(script.Word());
                if (wendrop::CStandInBaseConnection* base = Base()) base->ReportLost(code);
                break;
            }
            case 3: {
                const uint8_t answer = script.Byte();
                const int32_t result = answer < 0x80 ? 0 : static_cast<int8_t>(answer);
                if (result == 0) ++m_successAnswers;
                m_loginHandler->AnswerLogin(result);
                break;
            }
            case 4: {
                const uint8_t flags = script.Byte();
                const uint32_t uin = (flags & 1) ? kOwnUin : script.Long();
                if (uin == kOwnUin) ++m_ownLogouts;
                m_logoutHandler->PushLogout(uin, flags >> 1);
                break;
            }
            case 5:
                AddTask(script);
                break;
            case 6:
                DeleteTask(script.Byte());
                break;
            case 7:
                Deliver([this] { (void)m_host->Connect(); });
                break;
            case 8:
                Deliver([this] { m_host->Disconnect(); });
                break;
            case 9:
                Deliver([this] { (void)m_session->Login(); });
                break;
            case 10:
                Deliver([this] { m_session->StopLogin(); });
                break;
            case 11:
                Deliver([this] { (void)m_host->IncreaseLongLinkRefrence(); });
                break;
            case 12:
                Deliver([this] { m_host->ReduceLongLinkRefrence(); });
                break;
            case 13: {
                const uint8_t first = script.Byte();
                uint32_t milliseconds = first;
                if (first >= 0x80)
                    milliseconds =
                        (static_cast<uint32_t>(first & 0x7f) << 8 | script.Byte()) % (kMaxStepMilliseconds + 1);
                else if (first >= 0x40)
                    milliseconds = (first - 0x40u) * 20u;
                Step(milliseconds);
                break;
            }
            case 14:
                if (!m_serversListed) m_baseData.SetServerLists({{kSocialServerType, Servers(2)}});
                m_serversListed = true;
                Deliver([this] { m_repository.FireBaseDataReady(); });
                break;
            case 15:
                Deliver([this] { m_login.FireRefreshLoginInfo(); });
                break;
            default:
                AddSessionTask(script);
                break;
        }
        if (m_trace) Trace(op);
        CheckLink();
    }
    Stop();
}

void LinkRun::Trace(uint8_t op) {
    std::string cached;
    for (uint32_t number : m_host->CachedNumbersForTesting()) cached += " " + std::to_string(number);
    wendrop::CStandInBaseConnection* base = Base();
    std::fprintf(stderr, "op %2u: state %d retries %d references %d session %d sends %zu cache [%s ] tick +%llu\n",
                 static_cast<unsigned>(op), static_cast<int>(m_host->StateForTesting()),
                 static_cast<int>(m_host->RetriesLeftForTesting()),
                 static_cast<int>(m_host->LongLinkReferencesForTesting()), m_session->IsLogined() ? 1 : 0,
                 base ? base->Sends().size() : size_t{0}, cached.c_str(), static_cast<unsigned long long>(m_simulated));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    if (size < 1) return 0;
    Script script(data + 1, size - 1);
    LinkRun run(data[0]);
    run.Play(script);
    return 0;
}
