#include "social/link/CQuilletProtocolHandlerHost.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "ownplayer/records/LoginInfo.h"
#include "platform/hallsvc/CLoginStandIn.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/CStandInBaseConnection.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/StandInObject.h"
#include "platform/wendrop/Wendrop.h"
#include "social/link/CQuilletConnectHelper.h"

namespace {

using Host = CQuilletProtocolHandlerHost;
using Trail = std::vector<std::string>;

class HelperWithProducer : public IFrontSvrConnectHelper, public IEventProducer {};

// The connect helper as the test drives it: it records each request and the test reports the
// outcome on its producer.
class FakeConnectHelper final : public testkit::FakeProducerObject<HelperWithProducer, kQuilletConnectHelperClassId> {
public:
    bool Initialize(uint32_t type) override {
        initializedWith = type;
        return true;
    }
    bool MakeConnection(IBaseProtocolHandler* base) override {
        bases.push_back(base);
        ticks.push_back(tessaly2::GetTickCount());
        return answer;
    }
    void Finalize() override {
        if (trail) trail->push_back("helper finalize");
    }

    uint32_t initializedWith = 0;
    bool answer = true;
    std::vector<IBaseProtocolHandler*> bases;
    std::vector<uint32_t> ticks;
    Trail* trail = nullptr;
};

class FakeHandler final : public testkit::FakeProducerObject<IQuilletProtocolHandler> {
public:
    explicit FakeHandler(std::string n = "") : name(std::move(n)) {}
    void SetHandlerHost(IQuilletProtocolHandlerHost* h) override { host = h; }
    void ResetHandlerHost() override {
        host = nullptr;
        if (trail) trail->push_back("reset " + name);
    }
    void SetSession(IQuilletSession*) override {}

    std::string name;
    IQuilletProtocolHandlerHost* host = nullptr;
    Trail* trail = nullptr;
};

// The shared handlers' manager: one handler, put into the host as the real one does.
class FakeCommonManager final
    : public testkit::FakeObject<IQuilletCommonProtocolMananger, kQuilletCommonProtocolManagerClassId> {
public:
    bool Initialize(IQuilletProtocolHandlerHost* h) override {
        host = h;
        if (answer) inserted = h->InsertQuilletProtocolHandler(&shared);
        return answer;
    }
    void Finalize() override {
        if (trail) trail->push_back("common finalize");
        if (host && inserted) host->RemoveQuilletProtocolHandler(&shared);
        inserted = false;
    }
    IQuilletProtocolHandler* GetHandlerByName(std::u16string name) override {
        return name == u"QUILLET_QUERY_CROSS_SVR_PROTOCOL" ? &shared : nullptr;
    }

    FakeHandler shared{"shared"};
    IQuilletProtocolHandlerHost* host = nullptr;
    bool answer = true;
    bool inserted = false;
    Trail* trail = nullptr;
};

class FakeSession final : public testkit::FakeObject<IQuilletSession, kQuilletSessionClassId> {
public:
    bool Initialize(IQuilletProtocolHandlerHost* h) override {
        host = h;
        return answer;
    }
    void Finalize() override {
        if (trail) trail->push_back("session finalize");
    }
    bool Login() override { return false; }
    void StopLogin() override {}
    bool IsLogined() override { return false; }
    void SetLoginHandler(IQuilletProtocolHandler*) override {}
    bool RemoveLoginHandler() override { return false; }
    void SetHeartHandler(IQuilletProtocolHandler*) override {}
    bool RemoveHeartHandler() override { return false; }
    void SetLogoutHandler(IQuilletProtocolHandler*) override {}
    bool RemoveLogoutHandler() override { return false; }
    bool AddProtocolHandler(IQuilletProtocolHandler*) override { return false; }
    void RemoveProtocolHandler(IQuilletProtocolHandler*) override {}
    void AddOneCacheTask(const CacheTask*) override {}

    IQuilletProtocolHandlerHost* host = nullptr;
    bool answer = true;
    Trail* trail = nullptr;
};

class FakeLobby final : public testkit::FakeObject<ILobbyController, kLobbyControllerGlobalId> {
public:
    void Reserved4() override {}
    int32_t GetRunningLobbyVersion(void* record) override {
        uint16_t size = 0;
        std::memcpy(&size, record, 2);
        if (!versionAnswer || size != kRunningLobbyVersionSize) return 0;
        static_cast<uint8_t*>(record)[8] = 0x12;
        static_cast<uint8_t*>(record)[9] = 0x34;
        return 1;
    }
    void Reserved6() override {}
    void Reserved8() override {}
    void Reserved9() override {}
    void Reserved11() override {}
    bool GetProxyParam(Sock5ProxyParam* param) override {
        if (!proxyAnswer) return false;
        for (size_t i = 0; i < param->size(); ++i) param->bytes[i] = static_cast<uint8_t>(i * 7 + 3);
        return true;
    }
    void Reserved13() override {}

    bool versionAnswer = true;
    bool proxyAnswer = true;
};

class Listener : public IEventImpl<IQuilletProtocolHandlerHostEvent> {
public:
    void OnDisconnect() override { events.push_back("disconnect"); }
    void OnConnectSuccess() override { events.push_back("success"); }
    void OnCacheTaskResult(const CacheTask* task) override {
        const char* bytes = task->payload ? static_cast<const char*>(task->payload) : "";
        events.push_back("sent " + std::to_string(task->requestNumber) + " " +
                         std::string(bytes, task->payload ? task->length : 0));
    }
    Trail events;
};

std::vector<uint8_t> LoginBytes(uint32_t uin, uint8_t keyBase, uint8_t signatureLength, uint8_t signatureBase) {
    LoginInfo info;
    info.Set<LoginInfo::Uin>(uin);
    for (size_t i = 0; i < LoginInfo::kSessionKeyBytes; ++i)
        info.SetAt<LoginInfo::SessionKey>(i, static_cast<uint8_t>(keyBase + i));
    info.Set<LoginInfo::SignatureLength>(signatureLength);
    for (size_t i = 0; i < signatureLength; ++i)
        info.SetAt<LoginInfo::Signature>(i, static_cast<uint8_t>(signatureBase + i));
    return std::vector<uint8_t>(info.data(), info.data() + info.size());
}

std::vector<uint8_t> Sequence(uint8_t first, size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

class QuilletProtocolHandlerHostTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        Hall().Context().SetProtocolHandlerFactory(network.Factory());
        AddTeardownCheck(wendrop::LeftBehind);
        RegisterModuleClass<Host>(kQuilletProtocolHandlerHostClassId);
        RegisterModuleClass(kQuilletConnectHelperClassId, [this] { return Made("helper", &helper); });
        RegisterModuleClass(kQuilletCommonProtocolManagerClassId, [this] { return Made("common", &common); });
        RegisterModuleClass(kQuilletSessionClassId, [this] { return Made("session", &session); });
        Hall().Objects().RegisterGlobalObject(kLoginGlobalId, &login);
        Hall().Objects().RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);
        login.SetLoginInfo(LoginBytes(4242, 0xa0, 20, 0x40));
        Host::ResetRequestNumberForTesting();
        EnableLogging();
    }
    void TearDown() override {
        Stop();
        EXPECT_EQ(helper.producer.SinkCount(), 0u);
        EXPECT_EQ(login.SinkCount(), 0u);
        for (uint32_t id : {kLoginGlobalId, kLobbyControllerGlobalId}) Hall().Objects().UnregisterGlobalObject(id);
        HallTest::TearDown();
    }

    IObject* Made(const std::string& what, IObject* fake) {
        made.push_back(what);
        return fake;
    }
    bool Start() {
        host = Create<Host>(kQuilletProtocolHandlerHostClassId);
        EXPECT_NE(host, nullptr);
        host->AddEventSink(&listener, 0);
        bool answer = false;
        Deliver([&] { answer = host->Initialize(); });
        return answer;
    }
    void Stop() {
        if (!host) return;
        host->RemoveEventSink(&listener);
        Deliver([this] { host->Finalize(); });
        Release(host);
        host = nullptr;
    }
    wendrop::CStandInBaseConnection* Base() {
        return wendrop::FindLatest<wendrop::CStandInBaseConnection>(wendrop::kSocialLinkClassId);
    }
    void Advance(uint32_t milliseconds) { network.Clock().Advance(milliseconds); }
    void HelperReports(void (IFrontSvrConnectHelperEvent::*event)()) {
        Deliver([&] { helper.producer.Fire(event); });
    }
    void Lost() {
        Deliver([&] { helper.producer.Fire(&IFrontSvrConnectHelperEvent::OnDisconnect, int32_t{10054}); });
    }
    // The link comes up: the base connection is built and the helper says so.
    void Connected() {
        Base()->ReportBuilt();
        Advance(0);
        HelperReports(&IFrontSvrConnectHelperEvent::OnConnectSuccess);
    }
    void Add(const CacheTask& task) {
        Deliver([&] { host->AddOneCacheTask(&task); });
    }
    CacheTask Task(uint32_t number, const std::string& payload, uint32_t cacheFlag = 1, int16_t message = 7) {
        CacheTask task;
        task.requestNumber = number;
        task.messageId = message;
        task.payload = payload.data();
        task.length = static_cast<uint32_t>(payload.size());
        task.param1 = 60000;
        task.param2 = number * 10;
        task.cacheFlag = cacheFlag;
        return task;
    }
    std::vector<std::string> SentPayloads() {
        std::vector<std::string> sent;
        for (const auto& send : Base()->Sends()) sent.emplace_back(send.payload.begin(), send.payload.end());
        return sent;
    }

    wendrop::StandInNetworkScope network;
    hallsvc::CLoginStandIn login;
    FakeLobby lobby;
    FakeConnectHelper helper;
    FakeCommonManager common;
    FakeSession session;
    Listener listener;
    FakeHandler one{"one"}, two{"two"};  // outlive the host, which unbinds them at Finalize
    Trail made;
    Host* host = nullptr;
};

// --- Initialisation --------------------------------------------------------------------------------

TEST_F(QuilletProtocolHandlerHostTest, InitializeMakesEverythingInOrderAndStartsConnecting) {
    LoadConfig(u"[SNSSystem]\nConnectQuilletSvrTimeout=7\nMaxConnectQuilletSvrFailTimes=4\nmax_idel=101");
    ASSERT_TRUE(Start());
    EXPECT_EQ(made, (Trail{"helper", "common", "session"}));
    EXPECT_EQ(helper.initializedWith, 110u);
    EXPECT_EQ(common.host, host);
    EXPECT_EQ(session.host, host);
    ASSERT_EQ(helper.bases.size(), 1u);
    EXPECT_EQ(helper.bases[0], Base());
    EXPECT_EQ(host->StateForTesting(), Host::ECS_CONNECTING);
    EXPECT_EQ(host->RetriesLeftForTesting(), 3);  // the first attempt took one of four
    EXPECT_EQ(host->RetryDelayForTesting(), 7u);
    EXPECT_TRUE(Logged(u"ConnectQuilletSvrTimeout = 7s"));
    EXPECT_TRUE(Logged(u"MaxConnectQuilletSvrFailTimes = 4"));
    EXPECT_TRUE(Logged(u"AliveIdleTime = 101s AliveIdleInterval = 20s"));
    EXPECT_TRUE(Logged(u"Initialize bSucc=1"));
    EXPECT_EQ(login.SinkCount(), 1u);
    EXPECT_EQ(host->GetQuilletSession(), &session);
    EXPECT_EQ(host->GetQuilletCommonProtocolHandler(u"QUILLET_QUERY_CROSS_SVR_PROTOCOL"), &common.shared);
    EXPECT_EQ(host->GetQuilletCommonProtocolHandler(u"quillet_query_cross_svr_protocol"), nullptr);
    EXPECT_EQ(common.shared.host, host);
    // Nothing drives an idle check: the only timers are the send cache's and the reconnect's.
    EXPECT_EQ(tessaly2::LiveTimerCount(), 2u);
}

TEST_F(QuilletProtocolHandlerHostTest, InitializeStopsAtTheFirstThingItCannotMake) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char16_t* line;
        Trail made;
        bool baseLeft;  // a base connection exists after Initialize
    };
    const Case cases[] = {
        {"no interval",
         [] { kelmar2::UnregisterClass(u"Tessaly2.dll", tessaly2::kIntervalClassId); },
         u"！CreateIntervals failed",
         {},
         false},
        {"no timeout",
         [] { kelmar2::UnregisterClass(u"Tessaly2.dll", tessaly2::kTimeoutClassId); },
         u"！CreateTimeouts failed",
         {},
         false},
        {"no base connection",
         [] { wendrop::FailNextCreations(wendrop::kUlventModule, wendrop::kSocialLinkClassId, 1); },
         u"！CreateBaseProtocolHandler failed",
         {},
         false},
        {"no login data",
         [this] { Hall().Objects().UnregisterGlobalObject(kLoginGlobalId); },
         u"FillBaseProtocolHandlerParam Fail",
         {},
         false},
        {"no connect helper",
         [this] { RegisterModuleClass(kQuilletConnectHelperClassId, [] { return nullptr; }); },
         u"QuilletProtocolHandlerHost::Initialize no connect helper",
         {},
         true},
        {"manager refuses",
         [this] { common.answer = false; },
         u"！CreateQuilletCommonProtocolMgr failed",
         {"helper", "common"},
         true},
        {"session refuses",
         [this] { session.answer = false; },
         u"！CreateQuilletSession failed",
         {"helper", "common", "session"},
         true},
        {"helper refuses to connect",
         [this] { helper.answer = false; },
         u"！MakeConncetion Failed",
         {"helper", "common", "session"},
         true},
    };
    for (const Case& c : cases) {
        c.arrange();
        made.clear();
        fennow2::ClearLines();
        EXPECT_FALSE(Start()) << c.name;
        EXPECT_TRUE(Logged(c.line)) << c.name;
        EXPECT_TRUE(Logged(u"Initialize bSucc=0")) << c.name;
        EXPECT_EQ(made, c.made) << c.name;
        EXPECT_EQ(Base() != nullptr, c.baseLeft) << c.name;
        EXPECT_EQ(login.SinkCount(), 0u) << c.name;  // only a host that connects hears of new keys
        EXPECT_EQ(host->StateForTesting(), Host::ECS_DISCONNECTED) << c.name;
        Stop();
        // A session that refused is released at once; nothing else the host made is left.
        EXPECT_TRUE(Hall().Leftovers().empty()) << c.name;
        EXPECT_EQ(helper.producer.SinkCount(), 0u) << c.name;
        tessaly2::RegisterClasses();
        Hall().Objects().RegisterGlobalObject(kLoginGlobalId, &login);
        RegisterModuleClass(kQuilletConnectHelperClassId, [this] { return Made("helper", &helper); });
        common.answer = session.answer = helper.answer = true;
    }
}

// The real helper without its IP-pair connector: the host is not made, and nothing waits for a
// link that cannot come.
TEST_F(QuilletProtocolHandlerHostTest, AHelperThatCannotInitialiseFailsTheHostAndNoRequestWaits) {
    RegisterModuleClass<CQuilletConnectHelper>(kQuilletConnectHelperClassId);
    kelmar2::UnregisterClass(u"Tessaly2.dll", kHostIPPairConnectorClassId);
    EXPECT_FALSE(Start());
    tessaly2::RegisterClasses();
    EXPECT_TRUE(Logged(u"CQuilletConnectHelper 创建或初始化连接对象失败"));
    EXPECT_TRUE(Logged(u"QuilletProtocolHandlerHost::Initialize the connect helper did not initialise"));
    EXPECT_TRUE(Logged(u"Initialize bSucc=0"));
    EXPECT_EQ(made, Trail{});  // neither the shared handlers' manager nor the session
    EXPECT_EQ(host->StateForTesting(), Host::ECS_DISCONNECTED);

    const std::string payload = "kept";
    for (uint32_t number = 1; number <= 3; ++number) Add(Task(number, payload));
    EXPECT_EQ(host->CacheSizeForTesting(), 0u);
    EXPECT_TRUE(Logged(u"QuilletProtocolHandlerHost::AddOneCacheTask msg:7 num:3 dropped, the link cannot be made"));
    bool connecting = true;
    Deliver([&] { connecting = host->Connect(); });
    EXPECT_FALSE(connecting);
    EXPECT_EQ(host->StateForTesting(), Host::ECS_DISCONNECTED);
}

TEST_F(QuilletProtocolHandlerHostTest, InitRecordCarriesVersionUinKeySignatureAndProxyBlock) {
    ASSERT_TRUE(Start());
    const std::vector<uint8_t>& record = Base()->InitRecord();
    ASSERT_EQ(record.size(), 2164u);
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(record[at] | record[at + 1] << 8); };
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, record.data() + at, 4);
        return v;
    };
    auto bytes = [&](size_t at, size_t n) {
        return std::vector<uint8_t>(record.begin() + at, record.begin() + at + n);
    };
    EXPECT_EQ(u16(0), 2164);
    EXPECT_EQ(record[2], 0x12);  // bytes 8 and 9 of the running-hall version
    EXPECT_EQ(record[3], 0x34);
    EXPECT_EQ(u32(4), 4242u);
    EXPECT_EQ(record[8], 16);
    EXPECT_EQ(bytes(9, 16), Sequence(0xa0, 16));
    EXPECT_EQ(bytes(25, 240), std::vector<uint8_t>(240, 0));
    EXPECT_EQ(record[265], 20);
    EXPECT_EQ(bytes(266, 20), Sequence(0x40, 20));
    EXPECT_EQ(bytes(286, 238), std::vector<uint8_t>(238, 0));  // the signature's room past its length
    Sock5ProxyParam proxy;
    ASSERT_TRUE(lobby.GetProxyParam(&proxy));
    EXPECT_EQ(bytes(524, 1640), std::vector<uint8_t>(proxy.bytes.begin(), proxy.bytes.end()));
}

TEST_F(QuilletProtocolHandlerHostTest, InitRecordFailuresAndAMissingProxyBlock) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<const char16_t*> lines;
        bool initialised;
    };
    const Case cases[] = {
        {"login record unreadable",
         [this] { login.SetLoginInfo({}); },
         {u"Login::GetLoginInfo Fail", u"LobbyController::GetRunningLobbyVersion Fail",
          u"！CreateBaseProtocolHandler failed"},
         false},
        {"version unreadable",
         [this] { lobby.versionAnswer = false; },
         {u"LobbyController::GetRunningLobbyVersion Fail", u"！CreateBaseProtocolHandler failed"},
         false},
        {"no lobby controller",
         [this] { Hall().Objects().UnregisterGlobalObject(kLobbyControllerGlobalId); },
         {u"FillBaseProtocolHandlerParam Fail", u"pLogin=", u"pLobbyController=", u"pInitializeData="},
         false},
        {"no proxy parameters", [this] { lobby.proxyAnswer = false; }, {}, true},
    };
    for (const Case& c : cases) {
        c.arrange();
        fennow2::ClearLines();
        EXPECT_EQ(Start(), c.initialised) << c.name;
        for (const char16_t* line : c.lines) EXPECT_TRUE(Logged(line)) << c.name;
        EXPECT_FALSE(Logged(u"Login::GetLoginInfo Fail") && c.initialised) << c.name;
        if (c.initialised) {
            const std::vector<uint8_t>& record = Base()->InitRecord();
            EXPECT_TRUE(std::all_of(record.begin() + 524, record.end(), [](uint8_t b) { return b == 0; })) << c.name;
        } else {
            EXPECT_EQ(Base(), nullptr) << c.name;
        }
        Stop();
        login.SetLoginInfo(LoginBytes(4242, 0xa0, 20, 0x40));
        lobby.versionAnswer = lobby.proxyAnswer = true;
        Hall().Objects().RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);
    }
}

TEST_F(QuilletProtocolHandlerHostTest, RefreshedLoginHandsTheNewKeyToTheLink) {
    ASSERT_TRUE(Start());
    login.SetLoginInfo(LoginBytes(4242, 0x10, 255, 0x01));
    Deliver([this] { login.FireRefreshLoginInfo(); });
    ASSERT_EQ(Base()->LoginKeyUpdates(), 1);
    EXPECT_EQ(Base()->LoginKey(), Sequence(0x10, 16));
    EXPECT_EQ(Base()->Signature(), Sequence(0x01, 255));

    login.SetLoginInfo({});  // unreadable: the link keeps what it has
    Deliver([this] { login.FireRefreshLoginInfo(); });
    EXPECT_EQ(Base()->LoginKeyUpdates(), 1);
}

TEST_F(QuilletProtocolHandlerHostTest, LoginDataTheHallLetGoIsNotTouchedAtFinalize) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(login.SinkCount(), 1u);
    Hall().Objects().UnregisterGlobalObject(kLoginGlobalId);
    Stop();
    EXPECT_EQ(login.SinkCount(), 1u);
    login.ClearSinks();
}

// --- Connection and the retry budget --------------------------------------------------------------------

TEST_F(QuilletProtocolHandlerHostTest, FailingAttemptsAreRetriedEveryDelayUntilTheBudgetIsUsedUp) {
    struct Case {
        const char16_t* config;
        size_t attempts;
        uint32_t delay;
        int32_t refilled;
    };
    const Case cases[] = {
        {u"", 9, 20000, 9},
        {u"[SNSSystem]\nMaxConnectQuilletSvrFailTimes=1", 1, 20000, 1},
        {u"[SNSSystem]\nMaxConnectQuilletSvrFailTimes=3\nConnectQuilletSvrTimeout=5", 3, 5000, 3},
    };
    for (const Case& c : cases) {
        Hall().Config().Clear();
        LoadConfig(c.config);
        fennow2::ClearLines();
        helper.bases.clear();
        helper.ticks.clear();
        ASSERT_TRUE(Start());
        host->SetLongLinkReferencesForTesting(2);
        for (size_t seen = 0; seen < helper.bases.size() && seen < 20; ++seen) {
            HelperReports(&IFrontSvrConnectHelperEvent::OnConnectFail);
            EXPECT_EQ(host->StateForTesting(), Host::ECS_DISCONNECTED);
            Advance(c.delay - 1);
            EXPECT_EQ(helper.bases.size(), seen + 1) << "too early";
            Advance(1);
        }
        EXPECT_EQ(helper.bases.size(), c.attempts);
        for (size_t i = 1; i < helper.ticks.size(); ++i) EXPECT_EQ(helper.ticks[i] - helper.ticks[i - 1], c.delay);
        EXPECT_TRUE(Logged(u"！TryReconnect TryTimeLeft 0"));
        EXPECT_EQ(host->RetriesLeftForTesting(), c.refilled);
        EXPECT_EQ(host->LongLinkReferencesForTesting(), 0);
        Advance(10 * c.delay);
        EXPECT_EQ(helper.bases.size(), c.attempts);  // nothing more is scheduled
        Stop();
    }
}

TEST_F(QuilletProtocolHandlerHostTest, RefusedAttemptsCostNothingAndTheBudgetNeverGoesBelowZero) {
    LoadConfig(u"[SNSSystem]\nMaxConnectQuilletSvrFailTimes=1");
    ASSERT_TRUE(Start());
    EXPECT_EQ(host->RetriesLeftForTesting(), 0);  // the first attempt took the only try
    // The helper is still busy with it when the link is dropped here: every further attempt is
    // refused at once.
    Deliver([&] { host->Disconnect(); });
    helper.answer = false;
    for (int i = 0; i < 3; ++i) {
        bool connected = true;
        Deliver([&] { connected = host->Connect(); });
        EXPECT_FALSE(connected);
        EXPECT_EQ(host->RetriesLeftForTesting(), 0);
    }
    // A caller's own attempt with the budget used up still goes out.
    helper.answer = true;
    Deliver([&] { EXPECT_TRUE(host->Connect()); });
    EXPECT_EQ(host->RetriesLeftForTesting(), 0);
    EXPECT_EQ(helper.bases.size(), 5u);
}

TEST_F(QuilletProtocolHandlerHostTest, ALostLinkNobodyNeedsStaysDownUntilARequestNeedsIt) {
    ASSERT_TRUE(Start());
    Connected();
    EXPECT_EQ(listener.events, (Trail{"success"}));
    EXPECT_EQ(host->RetriesLeftForTesting(), 9);
    IBaseProtocolHandler* first = Base();

    Lost();
    EXPECT_TRUE(Logged(u"No cached proto, set retry 0"));
    EXPECT_EQ(listener.events, (Trail{"success", "disconnect"}));
    EXPECT_EQ(host->RetriesLeftForTesting(), 9);  // emptied, then refilled for the next need
    Advance(600000);
    EXPECT_EQ(helper.bases.size(), 1u);

    const std::string payload = "hello";
    Add(Task(1, payload));
    ASSERT_EQ(helper.bases.size(), 2u);  // at once, on a rebuilt connection
    EXPECT_NE(helper.bases[1], first);
    EXPECT_EQ(helper.bases[1], Base());
    EXPECT_FALSE(host->RebuildPendingForTesting());
    EXPECT_EQ(host->RetriesLeftForTesting(), 9);  // one for the task, one for the attempt
}

TEST_F(QuilletProtocolHandlerHostTest, ALostLinkWithALongLinkUserIsRetriedOnARebuiltConnection) {
    ASSERT_TRUE(Start());
    Deliver([&] {
        EXPECT_TRUE(host->InsertQuilletProtocolHandler(&one));
        EXPECT_TRUE(host->InsertQuilletProtocolHandler(&two));
    });
    Connected();
    EXPECT_EQ(host->IncreaseLongLinkRefrence(), 1);
    Lost();
    EXPECT_FALSE(Logged(u"No cached proto, set retry 0"));
    EXPECT_TRUE(Logged(u"StartReConnectTimeout time=20s"));
    Advance(20000);
    ASSERT_EQ(helper.bases.size(), 2u);
    wendrop::CStandInBaseConnection* rebuilt = Base();
    EXPECT_EQ(helper.bases[1], rebuilt);
    EXPECT_EQ(rebuilt->InitializeCount(), 1);
    EXPECT_EQ(rebuilt->InitRecord().size(), 2164u);
    // Every registered handler, in registration order, on the new connection.
    EXPECT_EQ(rebuilt->Attached(), (std::vector<IObject*>{&common.shared, &one, &two}));
    EXPECT_EQ(wendrop::LiveStandInCount(), 1u);  // the old connection went

    for (size_t seen = 2; seen < 20 && helper.bases.size() == seen; ++seen) {
        HelperReports(&IFrontSvrConnectHelperEvent::OnConnectFail);
        Advance(20000);
    }
    EXPECT_EQ(helper.bases.size(), 10u);  // the first attempt, then the whole refilled budget of nine
    EXPECT_EQ(host->LongLinkReferencesForTesting(), 0);
}

TEST_F(QuilletProtocolHandlerHostTest, AFailedRebuildKeepsTheOldConnectionForTheNextAttempt) {
    ASSERT_TRUE(Start());
    Deliver([&] { EXPECT_TRUE(host->InsertQuilletProtocolHandler(&one)); });
    Connected();
    host->SetLongLinkReferencesForTesting(1);
    Lost();
    wendrop::CStandInBaseConnection* old = Base();
    wendrop::FailNextCreations(wendrop::kUlventModule, wendrop::kSocialLinkClassId, 1);
    Advance(20000);
    EXPECT_EQ(helper.bases.size(), 1u);
    EXPECT_EQ(Base(), old);
    EXPECT_TRUE(host->RebuildPendingForTesting());
    Deliver([&] { EXPECT_TRUE(host->Connect()); });
    ASSERT_EQ(helper.bases.size(), 2u);
    EXPECT_NE(Base(), old);
    EXPECT_EQ(Base()->Attached(), (std::vector<IObject*>{&common.shared, &one}));
}

// --- The send cache ---------------------------------------------------------------------------------------

TEST_F(QuilletProtocolHandlerHostTest, CachedTasksGoOutInOrderOnePerTickAfterConnectingThenTheTimerStops) {
    ASSERT_TRUE(Start());
    std::string a = "a", b = "bb", c = "ccc";
    Add(Task(host->GetNextRequestNumber(), a));
    Add(Task(host->GetNextRequestNumber(), b));
    Add(Task(host->GetNextRequestNumber(), c));
    a = b = c = "xxxx";  // the host keeps its own copies
    EXPECT_EQ(host->CachedNumbersForTesting(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(host->RetriesLeftForTesting(), 11);  // eight after the first attempt, one more per task

    Connected();
    EXPECT_EQ(host->RetriesLeftForTesting(), 9);
    const uint32_t start = tessaly2::GetTickCount();
    Advance(19);
    EXPECT_TRUE(Base()->Sends().empty());
    Advance(1);
    EXPECT_EQ(SentPayloads(), (std::vector<std::string>{"a"}));
    Advance(40);
    EXPECT_EQ(SentPayloads(), (std::vector<std::string>{"a", "bb", "ccc"}));
    const auto& sends = Base()->Sends();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sends[i].tick - start, 20 * (i + 1));
        EXPECT_EQ(sends[i].param1, 60000u);
        EXPECT_EQ(sends[i].param2, 10 * (i + 1));
    }
    EXPECT_EQ(listener.events, (Trail{"success", "sent 1 a", "sent 2 bb", "sent 3 ccc"}));
    EXPECT_TRUE(Logged(u"send msg:7 num:3"));
    EXPECT_TRUE(Logged(u"！SendCacheTimer will clear ret = 0"));
    fennow2::ClearLines();
    Advance(200);
    EXPECT_FALSE(Logged(u"SendOneCacheTask"));  // stopped, not ticking on an empty cache
    EXPECT_EQ(host->CacheSizeForTesting(), 0u);
}

TEST_F(QuilletProtocolHandlerHostTest, WhileDownOnlyTasksThatAskToBeKeptAreCachedAndTheyStartAnAttempt) {
    ASSERT_TRUE(Start());
    HelperReports(&IFrontSvrConnectHelperEvent::OnConnectFail);  // down, a retry scheduled
    ASSERT_EQ(host->RetriesLeftForTesting(), 8);

    const std::string payload = "p";
    Add(Task(5, payload, 0, 33));
    EXPECT_TRUE(Logged(u"！AddOneCacheTask Not connected, bCached=0,msg=33"));
    EXPECT_EQ(host->CacheSizeForTesting(), 0u);
    EXPECT_EQ(host->RetriesLeftForTesting(), 8);
    EXPECT_EQ(helper.bases.size(), 1u);

    Add(Task(6, payload, 1, 34));
    EXPECT_TRUE(Logged(u"！AddOneCacheTask Not connected, bCached=1,msg=34"));
    EXPECT_EQ(host->CachedNumbersForTesting(), (std::vector<uint32_t>{6}));
    EXPECT_EQ(helper.bases.size(), 2u);
    EXPECT_EQ(host->RetriesLeftForTesting(), 8);  // one for the task, one for the attempt
    EXPECT_EQ(host->StateForTesting(), Host::ECS_CONNECTING);
    Advance(20000);
    EXPECT_EQ(helper.bases.size(), 2u);  // the attempt under way replaced the scheduled one
    EXPECT_EQ(host->StateForTesting(), Host::ECS_CONNECTING);
}

TEST_F(QuilletProtocolHandlerHostTest, RefusedSendsDropALiveTaskButKeepACachedOne) {
    ASSERT_TRUE(Start());
    const std::string one = "one", two = "two", live = "live";
    Add(Task(1, one));
    Add(Task(2, two));
    Base()->SetAcceptSends(false);
    Connected();
    Advance(20);
    EXPECT_EQ(host->CachedNumbersForTesting(), (std::vector<uint32_t>{1, 2}));
    EXPECT_TRUE(Logged(u"！SendCacheTimer will clear ret = -1"));
    Base()->SetAcceptSends(true);
    Advance(100);
    EXPECT_TRUE(Base()->Sends().empty());  // the timer stopped; a later start sends them

    Base()->SetAcceptSends(false);
    Add(Task(3, live));
    EXPECT_EQ(host->CachedNumbersForTesting(), (std::vector<uint32_t>{1, 2}));
    Base()->SetAcceptSends(true);
    Add(Task(4, live));
    EXPECT_EQ(SentPayloads(), (std::vector<std::string>{"live"}));
    EXPECT_EQ(listener.events, (Trail{"success", "sent 4 live"}));
}

TEST_F(QuilletProtocolHandlerHostTest, ATaskWithoutItsPayloadIsRefusedUnread) {
    ASSERT_TRUE(Start());
    CacheTask task;
    task.requestNumber = 9;
    task.messageId = 12;
    task.length = 64;
    task.cacheFlag = 1;
    Add(task);
    EXPECT_TRUE(Logged(u"QuilletProtocolHandlerHost::AddOneCacheTask refused msg:12 num:9, no payload for 64 bytes"));
    EXPECT_EQ(host->CacheSizeForTesting(), 0u);
    EXPECT_EQ(helper.bases.size(), 1u);
    Connected();
    Add(task);
    EXPECT_TRUE(Base()->Sends().empty());
    task.length = 0;  // an empty request needs no payload
    Add(task);
    EXPECT_EQ(Base()->Sends().size(), 1u);
    Deliver([this] { host->AddOneCacheTask(nullptr); });
}

TEST_F(QuilletProtocolHandlerHostTest, DeleteOneCacheTaskRemovesOnlyTheFirstMatch) {
    ASSERT_TRUE(Start());
    const std::string payload = "x";
    for (uint32_t number : {5u, 6u, 5u, 7u}) Add(Task(number, payload));
    Deliver([this] { host->DeleteOneCacheTask(5); });
    EXPECT_EQ(host->CachedNumbersForTesting(), (std::vector<uint32_t>{6, 5, 7}));
    EXPECT_TRUE(Logged(u"DeleteOneCacheTask success msg:7 num:5"));
    Deliver([this] { host->DeleteOneCacheTask(9); });
    EXPECT_EQ(host->CachedNumbersForTesting(), (std::vector<uint32_t>{6, 5, 7}));
}

// --- Handlers, references, numbers, Finalize -------------------------------------------------------------

TEST_F(QuilletProtocolHandlerHostTest, HandlersAreBoundOnceAndRemovedOnlyWhenBound) {
    FakeHandler stranger{"stranger"};
    ASSERT_TRUE(Start());
    Deliver([&] {
        EXPECT_FALSE(host->InsertQuilletProtocolHandler(nullptr));
        EXPECT_TRUE(host->InsertQuilletProtocolHandler(&one));
        EXPECT_EQ(one.host, host);
        EXPECT_FALSE(host->InsertQuilletProtocolHandler(&one));
        EXPECT_FALSE(host->RemoveQuilletProtocolHandler(&stranger));
    });
    EXPECT_TRUE(Logged(u"！InsertQuilletProtocolHandler find the same proto             in vec"));
    EXPECT_TRUE(Logged(u"！RemoveQuilletProtocolHandler can't find proto in             vec"));
    EXPECT_EQ(Base()->Attached(), (std::vector<IObject*>{&common.shared, &one}));
    Deliver([&] { EXPECT_TRUE(host->RemoveQuilletProtocolHandler(&one)); });
    EXPECT_EQ(one.host, nullptr);
    EXPECT_EQ(Base()->Attached(), (std::vector<IObject*>{&common.shared}));
}

TEST_F(QuilletProtocolHandlerHostTest, LongLinkReferencesStayWithinTheirRangeAndATouchIsNeverNever) {
    host = Create<Host>(kQuilletProtocolHandlerHostClassId);
    {
        tessaly2::ScopedManualClock atZero(0);
        host->TouchLastActiveTime();
        EXPECT_NE(host->LastActiveTimeForTesting(), 0u);  // 0 would read as "never"
    }
    Deliver([this] {
        host->ReduceLongLinkRefrence();
        EXPECT_EQ(host->LongLinkReferencesForTesting(), 0);
        EXPECT_EQ(host->IncreaseLongLinkRefrence(), 1);
        host->SetLongLinkReferencesForTesting(0x7FFFFFFF);
        EXPECT_EQ(host->IncreaseLongLinkRefrence(), 0x7FFFFFFF);
        host->ReduceLongLinkRefrence();
        EXPECT_EQ(host->LongLinkReferencesForTesting(), 0x7FFFFFFE);
    });
    EXPECT_TRUE(Logged(u"IncreaseLongLinkRefrence current ref=2147483647"));
}

TEST_F(QuilletProtocolHandlerHostTest, RequestNumbersComeFromOneCounterForTheWholeModule) {
    host = Create<Host>(kQuilletProtocolHandlerHostClassId);
    Host* other = Create<Host>(kQuilletProtocolHandlerHostClassId);
    EXPECT_EQ(host->GetNextRequestNumber(), 1u);
    EXPECT_EQ(other->GetNextRequestNumber(), 2u);
    EXPECT_EQ(host->GetNextRequestNumber(), 3u);
    Release(other);
    Host::ResetRequestNumberForTesting();
    EXPECT_EQ(host->GetNextRequestNumber(), 1u);
}

TEST_F(QuilletProtocolHandlerHostTest, FinalizeTakesEverythingDownInOrder) {
    Trail trail;
    for (FakeHandler* h : {&one, &two, &common.shared}) h->trail = &trail;
    helper.trail = common.trail = session.trail = &trail;
    ASSERT_TRUE(Start());
    Deliver([&] {
        EXPECT_TRUE(host->InsertQuilletProtocolHandler(&one));
        EXPECT_TRUE(host->InsertQuilletProtocolHandler(&two));
    });
    const std::string payload = "z";
    Add(Task(3, payload));
    host->SetLongLinkReferencesForTesting(4);

    Deliver([this] { host->Finalize(); });
    EXPECT_EQ(trail, (Trail{"session finalize", "reset shared", "reset one", "reset two", "common finalize",
                            "reset shared", "helper finalize"}));
    EXPECT_TRUE(Logged(u"！ClearCacheTasks size=1"));
    EXPECT_TRUE(Logged(u"Clear msg:7 num:3"));
    EXPECT_EQ(host->LongLinkReferencesForTesting(), 0);
    EXPECT_EQ(host->StateForTesting(), Host::ECS_DISCONNECTED);
    EXPECT_TRUE(Logged(u"！Disconnect"));
    EXPECT_EQ(wendrop::LiveStandInCount(), 0u);
    EXPECT_EQ(tessaly2::LiveTimerCount(), 0u);
    EXPECT_EQ(helper.producer.SinkCount(), 0u);
    EXPECT_EQ(login.SinkCount(), 0u);
    EXPECT_EQ(host->GetQuilletSession(), nullptr);
    EXPECT_EQ(host->GetQuilletCommonProtocolHandler(u"QUILLET_QUERY_CROSS_SVR_PROTOCOL"), nullptr);
    EXPECT_FALSE(host->RemoveQuilletProtocolHandler(&one));  // already unbound
    Release(host);
    host = nullptr;
}

}  // namespace
