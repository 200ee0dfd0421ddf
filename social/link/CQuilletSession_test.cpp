#include "social/link/CQuilletSession.h"

#include <algorithm>
#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/SessionHandlers.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;

constexpr uint32_t kOwnUin = 10001;
constexpr uint32_t kStartTick = 1000000;
// Marks the tests' own tasks: the handlers' requests reach the host as tasks too.
constexpr uint32_t kTaskMark = 0x5e55;

// The host with its producer part, as the session finds it.
class IProducingHost : public IQuilletProtocolHandlerHost, public IEventProducer {};

// The social link's handler host as the session sees it: it binds handlers, counts long-link
// references as the host does (never below 0) and keeps copies of the tasks handed to it.
class FakeHost final : public testkit::FakeProducerObject<IProducingHost, kQuilletProtocolHandlerHostClassId> {
public:
    struct Task {
        uint32_t requestNumber;
        int16_t messageId;
        std::vector<uint8_t> payload;
        uint32_t param1;
        uint32_t cacheFlag;
        uint32_t tick;
    };

    bool Initialize() override { return true; }
    void Finalize() override {}
    bool InsertQuilletProtocolHandler(IQuilletProtocolHandler* handler) override {
        if (!handler || Has(handler)) return false;
        handler->SetHandlerHost(this);
        handlers.push_back(handler);
        return true;
    }
    bool RemoveQuilletProtocolHandler(IQuilletProtocolHandler* handler) override {
        auto it = std::find(handlers.begin(), handlers.end(), handler);
        if (!handler || it == handlers.end()) return false;
        handlers.erase(it);
        handler->ResetHandlerHost();
        return true;
    }
    IQuilletProtocolHandler* GetQuilletCommonProtocolHandler(const char16_t*) override { return nullptr; }
    IQuilletSession* GetQuilletSession() override { return nullptr; }
    int32_t IncreaseLongLinkRefrence() override { return ++references; }
    void ReduceLongLinkRefrence() override {
        ++reductions;
        if (references > 0) --references;
    }
    void AddOneCacheTask(const CacheTask* task) override {
        if (task->param1 != kTaskMark) return;  // a handler's own request
        const auto* bytes = static_cast<const uint8_t*>(task->payload);
        tasks.push_back({task->requestNumber, task->messageId, std::vector<uint8_t>(bytes, bytes + task->length),
                         task->param1, task->cacheFlag, tessaly2::GetTickCount()});
    }
    void DeleteOneCacheTask(uint32_t) override {}
    void TouchLastActiveTime() override {}
    uint32_t GetNextRequestNumber() override { return ++requestNumber; }
    bool IsConnected() override { return connected; }
    bool Connect() override { return false; }
    void Disconnect() override {}

    void Reset() {
        tasks.clear();
        references = reductions = 0;
        connected = true;
    }
    bool Has(IQuilletProtocolHandler* handler) const {
        return std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
    }
    void Drop() {
        connected = false;
        producer.Fire(&IQuilletProtocolHandlerHostEvent::OnDisconnect);
    }
    void Return() {
        connected = true;
        producer.Fire(&IQuilletProtocolHandlerHostEvent::OnConnectSuccess);
    }

    std::vector<IQuilletProtocolHandler*> handlers;
    std::vector<Task> tasks;  // the tests' own tasks only
    int32_t references = 0;
    int32_t reductions = 0;
    uint32_t requestNumber = 0;
    bool connected = true;
};

class SessionListener : public IEventImpl<IQuilletSessionEvent> {
public:
    void OnLoginSucc() override { events.push_back("succ"); }
    void OnLoginFail() override { events.push_back("fail"); }
    void OnKicked(uint32_t reason) override { events.push_back("kicked " + std::to_string(reason)); }
    std::vector<std::string> events;
};

class QuilletSessionTest : public HallTest {
protected:
    explicit QuilletSessionTest(uint32_t startTick = kStartTick) : network(startTick) {}

    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        wendrop::RegisterSessionHandlers();
        RegisterModuleClass<CQuilletSession>(CQuilletSession::kClassId);
        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
    }
    void TearDown() override {
        StopSession();
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        HallTest::TearDown();
    }
    // Finalises and releases the session and its handlers, as the host and the relationship
    // manager do; a case of a table then starts afresh.
    void StopSession() {
        if (session) {
            session->RemoveEventSink(&listener);
            (void)session->RemoveLoginHandler();
            (void)session->RemoveHeartHandler();
            (void)session->RemoveLogoutHandler();
            session->Finalize();
            Release(session);
            session = nullptr;
        }
        ReleaseHandler(login);
        ReleaseHandler(heart);
        ReleaseHandler(logout);
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        EXPECT_TRUE(host.handlers.empty()) << "a handler was left bound to the host";
        listener.events.clear();
        host.Reset();
        Hall().Config().Clear();
    }
    template <class T>
    void ReleaseHandler(T*& handler) {
        if (handler) {
            EXPECT_EQ(factory->ReleaseProtocolHandler(handler, 0), 1);
        }
        handler = nullptr;
    }

    template <class T>
    T* MakeHandler(uint32_t classId) {
        auto* handler = dynamic_cast<T*>(factory->CreateProtocolHandler(&owner, wendrop::kWendropModule, classId));
        EXPECT_NE(handler, nullptr);
        return handler;
    }

    // The session as the host makes it, with its three handlers given their records as the
    // relationship manager does.
    void Start(const char16_t* config = u"[SNSSystem]\nHeartIntervalToQuilletSvr=40\n", bool handlers = true) {
        LoadConfig(config);
        session = Create<CQuilletSession>(CQuilletSession::kClassId);
        ASSERT_NE(session, nullptr);
        ASSERT_TRUE(session->Initialize(&host));
        session->AddEventSink(&listener, 0);
        if (!handlers) return;
        login = MakeHandler<wendrop::CSessionLoginHandler>(kSessionLoginHandlerClassId);
        heart = MakeHandler<wendrop::CSessionHeartHandler>(kSessionHeartHandlerClassId);
        logout = MakeHandler<wendrop::CSessionLogoutHandler>(kSessionLogoutHandlerClassId);
        const uint32_t loginRecord[4] = {kOwnUin, 1577836800, 0, 2};
        const uint32_t heartRecord[4] = {kOwnUin, 0, 0x01020304, 0};
        const uint32_t logoutRecord[2] = {kOwnUin, 0};
        ASSERT_TRUE(login->SendRequest(loginRecord, sizeof loginRecord, 60000));
        ASSERT_TRUE(heart->SendRequest(heartRecord, sizeof heartRecord, 0));
        ASSERT_TRUE(logout->SendRequest(logoutRecord, sizeof logoutRecord, 0));
        session->SetLoginHandler(login);
        session->SetHeartHandler(heart);
        session->SetLogoutHandler(logout);
        startTick = clock->GetTickCount();
    }
    // Milliseconds since Start of every request the session asked a handler to send again.
    std::vector<uint32_t> Resends(const wendrop::StandInHandlerCore* handler) const {
        std::vector<uint32_t> at;
        for (const wendrop::RecordedRequest& r : handler->Requests())
            if (r.operation == "SendKeptRequest") at.push_back(r.tick - startTick);
        return at;
    }
    void Advance(uint32_t milliseconds) { clock->Advance(milliseconds); }
    void LogInNow() {
        ASSERT_TRUE(session->Login());
        login->AnswerLogin(0);
        clock->RunPending();
        ASSERT_TRUE(session->IsLogined());
    }
    CacheTask Task(uint32_t number, int16_t messageId, const std::vector<uint8_t>& payload) {
        CacheTask task;
        task.requestNumber = number;
        task.messageId = messageId;
        task.payload = payload.data();
        task.length = static_cast<uint32_t>(payload.size());
        task.param1 = kTaskMark;
        task.cacheFlag = 1;
        return task;
    }

    wendrop::StandInNetworkScope network;
    tessaly2::ManualClock* clock = &network.Clock();
    IProtocolHandlerFactory* factory = wendrop::GetProtocolHandlerFactory();
    testkit::FakeObject<IObject, 0x90b0> owner;
    NiceMock<MockIdentoManager> manager;
    FakeHost host;
    SessionListener listener;
    CQuilletSession* session = nullptr;
    wendrop::CSessionLoginHandler* login = nullptr;
    wendrop::CSessionHeartHandler* heart = nullptr;
    wendrop::CSessionLogoutHandler* logout = nullptr;
    uint32_t startTick = 0;
};

class QuilletSessionFromTickZeroTest : public QuilletSessionTest {
protected:
    QuilletSessionFromTickZeroTest() : QuilletSessionTest(0) {}
};

// The tick count wraps 20 s after the start.
class QuilletSessionNearTheWrapTest : public QuilletSessionTest {
protected:
    QuilletSessionNearTheWrapTest() : QuilletSessionTest(0u - 20000u) {}
};

using Times = std::vector<uint32_t>;

TEST_F(QuilletSessionTest, UnansweredLoginIsTriedToTheLimitThenFailsOnce) {
    struct Case {
        const char16_t* config;
        Times sends;
        uint32_t failAt;
    };
    const Case cases[] = {
        {u"", {0, 10000, 20000}, 30000},  // defaults: three tries, 10 s apart
        {u"[SNSSystem]\nLoginQuilletSvrTimeout=5\nMaxLoginQuilletSvrFailTimes=2\n", {0, 5000}, 10000},
        {u"[SNSSystem]\nMaxLoginQuilletSvrFailTimes=1\n", {0}, 10000},
        {u"[SNSSystem]\nLoginQuilletSvrTimeout=0\n", {0, 10000, 20000}, 30000},  // no period: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config, c.config + std::char_traits<char16_t>::length(c.config)));
        Start(c.config);
        EXPECT_TRUE(session->Login());
        EXPECT_EQ(session->StateForTesting(), CQuilletSession::kLoggingIn);
        Advance(c.failAt - 1);
        EXPECT_EQ(Resends(login), c.sends);
        EXPECT_TRUE(listener.events.empty());
        Advance(1);
        EXPECT_EQ(listener.events, std::vector<std::string>{"fail"});
        EXPECT_EQ(session->StateForTesting(), CQuilletSession::kLoggedOut);
        EXPECT_FALSE(session->LoginTimerRunningForTesting());
        EXPECT_EQ(session->LoginTimesLeftForTesting(), static_cast<int32_t>(c.sends.size())) << "tries reset";
        Advance(120000);
        EXPECT_EQ(Resends(login), c.sends) << "nothing after the failure";
        EXPECT_EQ(listener.events.size(), 1u) << "reported once";
        EXPECT_TRUE(Logged(u"！OnLoginInterval LoginFailTimesLeft 0"));
        StopSession();
    }
}

TEST_F(QuilletSessionTest, RefusalIsRetriedOnTheNextTickWhileTriesAreLeft) {
    Start();
    EXPECT_TRUE(session->Login());
    login->AnswerLogin(-3, 1000);
    Advance(1000);
    EXPECT_EQ(session->StateForTesting(), CQuilletSession::kLoggedOut);
    EXPECT_TRUE(listener.events.empty()) << "a refusal is not the failure of the session";
    EXPECT_TRUE(Logged(u"！OnLoginFail, Svr拒绝大厅登录"));
    Advance(9000);
    EXPECT_EQ(Resends(login), (Times{0, 10000}));
    EXPECT_EQ(session->StateForTesting(), CQuilletSession::kLoggingIn);
    login->AnswerLogin(-3);
    Advance(10000);
    login->AnswerLogin(-3);
    Advance(10000);
    EXPECT_EQ(Resends(login), (Times{0, 10000, 20000}));
    EXPECT_EQ(listener.events, std::vector<std::string>{"fail"});
}

TEST_F(QuilletSessionTest, LoggedInSessionBeatsEveryHeartInterval) {
    struct Case {
        const char16_t* config;
        uint32_t interval;
    };
    const Case cases[] = {
        {u"[SNSSystem]\nHeartIntervalToQuilletSvr=40\n", 40000},
        {u"[SNSSystem]\nHeartIntervalToQuilletSvr=25\n", 25000},
        {u"[SNSSystem]\nHeartIntervalToQuilletSvr=-1\n", 40000},
    };
    for (const Case& c : cases) {
        Start(c.config);
        EXPECT_TRUE(session->Login());
        login->AnswerLogin(0, 500);
        Advance(500);
        EXPECT_EQ(listener.events, std::vector<std::string>{"succ"});
        EXPECT_TRUE(session->IsLogined());
        EXPECT_FALSE(session->LoginTimerRunningForTesting());
        EXPECT_EQ(session->LoginTimesLeftForTesting(), CQuilletSession::kDefaultLoginTimes);
        EXPECT_EQ(host.references, 1);
        Advance(3 * c.interval);
        EXPECT_EQ(Resends(heart), (Times{500 + c.interval, 500 + 2 * c.interval, 500 + 3 * c.interval}));
        EXPECT_EQ(Resends(login), Times{0}) << "no login tries once logged in";
        StopSession();
    }
}

TEST_F(QuilletSessionTest, OnlyALogoutPushForTheOwnUinIsAKick) {
    Start();
    LogInNow();
    logout->PushLogout(kOwnUin + 1, 9);
    clock->RunPending();
    EXPECT_TRUE(session->IsLogined());
    EXPECT_TRUE(Logged(u"NotifyLogout 通知logout的对象不是我：10001，而是：10002"));
    Advance(40000);
    EXPECT_EQ(Resends(heart), Times{40000}) << "still beating";

    logout->PushLogout(kOwnUin, 7);
    clock->RunPending();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"succ", "kicked 7"}));
    EXPECT_EQ(session->StateForTesting(), CQuilletSession::kLoggedOut);
    EXPECT_FALSE(session->HeartTimerRunningForTesting());
    EXPECT_EQ(host.references, 0) << "the long-link reference is given back";
    Advance(200000);
    EXPECT_EQ(Resends(heart), Times{40000});
    EXPECT_EQ(Resends(login), Times{0}) << "no login of its own after a kick";
}

TEST_F(QuilletSessionTest, DropAndReturnLogsInAgainWithoutANewLogin) {
    Start();
    host.Return();
    EXPECT_TRUE(Resends(login).empty()) << "no login before one was asked for";

    LogInNow();
    host.Drop();
    EXPECT_EQ(session->StateForTesting(), CQuilletSession::kLoggedOut);
    EXPECT_EQ(listener.events, std::vector<std::string>{"succ"}) << "a drop fires nothing";
    EXPECT_FALSE(session->HeartTimerRunningForTesting());
    Advance(100000);
    EXPECT_TRUE(Resends(heart).empty());
    EXPECT_EQ(Resends(login), Times{0});

    host.Return();
    EXPECT_EQ(Resends(login), (Times{0, 100000}));
    EXPECT_EQ(session->StateForTesting(), CQuilletSession::kLoggingIn);
    login->AnswerLogin(0);
    clock->RunPending();
    EXPECT_TRUE(session->IsLogined());
    Advance(40000);
    EXPECT_EQ(Resends(heart), Times{140000});
    EXPECT_EQ(listener.events, (std::vector<std::string>{"succ", "succ"}));
}

TEST_F(QuilletSessionTest, ReconnectSoonAfterAnAttemptIsStillRetriedAndReported) {
    Start();
    EXPECT_TRUE(session->Login());
    Advance(3000);
    host.Drop();
    EXPECT_FALSE(session->LoginTimerRunningForTesting());
    Advance(2000);
    host.Return();  // 5 s after the first attempt, within the login time-out
    EXPECT_TRUE(session->LoginTimerRunningForTesting());
    Advance(19999);
    EXPECT_EQ(Resends(login), (Times{0, 5000, 15000}));
    EXPECT_TRUE(listener.events.empty());
    Advance(1);
    EXPECT_EQ(listener.events, std::vector<std::string>{"fail"});
}

TEST_F(QuilletSessionTest, TasksWaitForTheLoginAndGoOnePerTwentyMilliseconds) {
    Start();
    std::vector<uint8_t> first = {1, 2, 3};
    const std::vector<uint8_t> second = {4};
    const std::vector<uint8_t> none;
    CacheTask a = Task(11, 0x101, first), b = Task(12, 0x102, second), c = Task(13, 0x103, none);
    session->AddOneCacheTask(&a);
    session->AddOneCacheTask(&b);
    session->AddOneCacheTask(&c);
    session->AddOneCacheTask(nullptr);
    EXPECT_TRUE(Logged(u"！AddOneCacheTask, NULL"));
    CacheTask broken = Task(14, 0x104, none);
    broken.payload = nullptr;
    broken.length = 8;  // claims bytes it does not have
    session->AddOneCacheTask(&broken);
    first[0] = 99;  // the session keeps its own copy
    EXPECT_EQ(session->PendingCountForTesting(), 3u);
    Advance(1000);
    EXPECT_TRUE(host.tasks.empty()) << "nothing goes while logged out";

    LogInNow();
    Advance(59);
    ASSERT_EQ(host.tasks.size(), 2u);
    Advance(1);
    ASSERT_EQ(host.tasks.size(), 3u);
    const uint32_t loggedIn = startTick + 1000;
    EXPECT_EQ(host.tasks[0].messageId, 0x101);
    EXPECT_EQ(host.tasks[0].payload, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(host.tasks[0].requestNumber, 11u);
    EXPECT_EQ(host.tasks[0].param1, kTaskMark);
    EXPECT_EQ(host.tasks[0].cacheFlag, 1u);
    EXPECT_EQ(host.tasks[1].messageId, 0x102);
    EXPECT_EQ(host.tasks[2].messageId, 0x103);
    EXPECT_TRUE(host.tasks[2].payload.empty());
    EXPECT_EQ(host.tasks[0].tick - loggedIn, 20u);
    EXPECT_EQ(host.tasks[1].tick - loggedIn, 40u);
    EXPECT_EQ(host.tasks[2].tick - loggedIn, 60u);
    EXPECT_EQ(session->PendingCountForTesting(), 0u);
}

TEST_F(QuilletSessionTest, TaskAddedWhileLoggedInWithNothingWaitingStillGoes) {
    Start();
    LogInNow();
    EXPECT_TRUE(Logged(u"Have no cached proto"));
    EXPECT_FALSE(session->PendingTimerRunningForTesting());
    const std::vector<uint8_t> payload = {7, 7};
    CacheTask task = Task(21, 0x201, payload);
    session->AddOneCacheTask(&task);
    Advance(20);
    ASSERT_EQ(host.tasks.size(), 1u);
    EXPECT_EQ(host.tasks[0].messageId, 0x201);

    // Dropped with a task waiting: the timer rests instead of logging every tick, and the task
    // goes after the next login.
    session->AddOneCacheTask(&task);
    host.Drop();
    Advance(20);
    EXPECT_FALSE(session->PendingTimerRunningForTesting());
    EXPECT_EQ(host.tasks.size(), 1u);
    host.Return();
    login->AnswerLogin(0);
    Advance(20);
    EXPECT_EQ(host.tasks.size(), 2u);
}

TEST_F(QuilletSessionTest, MissingHostOrLoginHandlerAnswersFalse) {
    session = Create<CQuilletSession>(CQuilletSession::kClassId);
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->Initialize(nullptr));
    EXPECT_TRUE(Logged(u"！Initialize Host NULL"));
    EXPECT_FALSE(session->AddProtocolHandler(nullptr));
    tessaly2::UnregisterClasses();
    EXPECT_FALSE(session->Initialize(&host)) << "no timers";
    tessaly2::RegisterClasses();
    EXPECT_TRUE(Logged(u"！CreateIntervals failed"));
    session->Finalize();
    Release(session);
    session = nullptr;

    Start(u"", false);
    EXPECT_FALSE(session->Login());
    EXPECT_EQ(session->StateForTesting(), CQuilletSession::kLoggedOut);
    EXPECT_FALSE(session->LoginTimerRunningForTesting());
    host.Return();  // no login was asked for: nothing to do
    EXPECT_EQ(session->StateForTesting(), CQuilletSession::kLoggedOut);
    session->StopLogin();  // without a logout handler: nothing
    EXPECT_EQ(host.reductions, 0);
}

TEST_F(QuilletSessionTest, HandlersAreBoundToTheHostAndLetGo) {
    Start();
    EXPECT_TRUE(host.Has(login) && host.Has(heart) && host.Has(logout));
    EXPECT_EQ(login->SinkCount(), 1u);
    EXPECT_EQ(login->BoundHost(), &host);

    auto* other = MakeHandler<wendrop::CSessionLoginHandler>(kSessionLoginHandlerClassId);
    EXPECT_TRUE(session->AddProtocolHandler(other));
    EXPECT_TRUE(host.Has(other));
    EXPECT_EQ(other->BoundSession(), static_cast<IQuilletSession*>(session));
    session->RemoveProtocolHandler(other);
    EXPECT_FALSE(host.Has(other));
    EXPECT_EQ(other->BoundSession(), nullptr);

    // A handler given in place of another takes its place in the host.
    session->SetLoginHandler(other);
    EXPECT_FALSE(host.Has(login));
    EXPECT_EQ(login->SinkCount(), 0u);
    EXPECT_TRUE(host.Has(other));
    EXPECT_TRUE(session->RemoveLoginHandler());
    EXPECT_FALSE(session->RemoveLoginHandler());
    EXPECT_FALSE(host.Has(other));
    EXPECT_EQ(other->SinkCount(), 0u);
    EXPECT_FALSE(session->Login()) << "no login handler any more";
    EXPECT_EQ(factory->ReleaseProtocolHandler(other, 0), 1);
}

TEST_F(QuilletSessionTest, LongLinkReferenceIsHeldOnceWhileLoggedIn) {
    Start();
    LogInNow();
    host.Drop();
    host.Return();
    login->AnswerLogin(0);
    clock->RunPending();
    EXPECT_EQ(host.references, 1) << "a second login does not count the session twice";

    session->StopLogin();
    EXPECT_EQ(host.references, 0);
    EXPECT_EQ(session->StateForTesting(), CQuilletSession::kLoggedOut);
    EXPECT_EQ(logout->Requests().back().operation, "SendKeptRequest");
    EXPECT_FALSE(session->HeartTimerRunningForTesting());
    EXPECT_FALSE(session->LoginTimerRunningForTesting());

    // Another user's reference is not taken by a later kick.
    host.references = 1;
    logout->PushLogout(kOwnUin, 2);
    clock->RunPending();
    EXPECT_EQ(host.references, 1);
    Advance(100000);
    EXPECT_TRUE(Resends(heart).empty());
}

TEST_F(QuilletSessionFromTickZeroTest, ClockStartingAtZeroStillLogsInAndBeats) {
    Start();
    ASSERT_EQ(clock->GetTickCount(), 0u);
    Advance(3000);
    EXPECT_TRUE(session->Login());
    EXPECT_TRUE(session->LoginTimerRunningForTesting());
    Advance(10000);
    EXPECT_EQ(Resends(login), (Times{3000, 13000}));
    login->AnswerLogin(0);
    clock->RunPending();
    EXPECT_TRUE(session->IsLogined());
    Advance(80000);
    EXPECT_EQ(Resends(heart), (Times{53000, 93000}));
}

TEST_F(QuilletSessionNearTheWrapTest, FirstBeatAfterTheWrapIsNotSkipped) {
    Start();
    EXPECT_TRUE(session->Login());
    login->AnswerLogin(0);
    clock->RunPending();
    ASSERT_TRUE(session->IsLogined());
    Advance(80000);
    EXPECT_EQ(Resends(heart), (Times{40000, 80000})) << "the first beat falls at tick 20000, after the wrap";
}

TEST_F(QuilletSessionNearTheWrapTest, LoginRetriesGoOnAcrossTheWrap) {
    Start();
    EXPECT_TRUE(session->Login());
    Advance(29999);
    EXPECT_EQ(Resends(login), (Times{0, 10000, 20000})) << "the third try falls at tick 0";
    EXPECT_TRUE(listener.events.empty());
    Advance(1);
    EXPECT_EQ(listener.events, std::vector<std::string>{"fail"});
}

}  // namespace
