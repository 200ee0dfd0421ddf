#include "social/mission/CMissionSystemProxy.h"

#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/sdk/MissionRecords.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/MissionFeedHandlers.h"
#include "platform/wendrop/Wendrop.h"
#include "social/relationship/testing/RelationshipTestSupport.h"
#include "social/testing/ProxyTest.h"

namespace {

using relationship_test::FakeHost;
using relationship_test::FakeSession;
using relationship_test::Hex;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::NiceMock;
using ::testing::Return;

// The expected event lines spell this number out, as in "logout 0 10001", so a change here needs
// those strings changed too.
constexpr uint32_t kOwnUin = 10001;
constexpr uint32_t kHallVersion = 20230;

// The nine handlers in the order the proxy makes them.
constexpr uint32_t kHandlerClasses[] = {kMissionLoginHandlerClassId,
                                        kMissionLogoutHandlerClassId,
                                        kMissionFetchTitleHandlerClassId,
                                        kMissionUseTitleHandlerClassId,
                                        kFetchMissionStatusHandlerClassId,
                                        kNotifyMissionCompleteHandlerClassId,
                                        kMissionFetchAchievementHandlerClassId,
                                        kGetMissionVersionHandlerClassId,
                                        kFetchTitleInfoHandlerClassId};

// Turns each event into one line of text in a single list, so one comparison checks which events
// came, with what arguments and in what order across all kinds.
class Listener final : public IMissionSystemProxyEvent {
public:
    int32_t IsValid() override { return 1; }
    void OnLoginMissionSuccess() override { Note("login ok"); }
    void OnLoginMissionFail(int16_t result) override { Note("login fail " + std::to_string(result)); }
    void OnLogoutMissionResult(int16_t result, uint32_t uin) override {
        Note("logout " + std::to_string(result) + " " + std::to_string(uin));
    }
    // The list is read without a null check, so this relies on the proxy holding back a status
    // answer that has no list.
    void OnFetchMissionStatus(int16_t result, const MissionStatusList* list) override {
        Note("status " + std::to_string(result) + " " + std::to_string(list->Get<MissionStatusList::Num>()));
    }
    // A null list gets its own line because the proxy passes such title answers on, unlike status
    // and achievement answers.
    void OnFetchMissionTitle(const TitleList* list) override {
        Note(list ? "titles " + std::to_string(list->Get<TitleList::Num>()) : "titles null");
    }
    void OnUseMissionTitle(int16_t result, uint32_t uin, int16_t gameId, int16_t titleId) override {
        Note("use " + std::to_string(result) + " " + std::to_string(uin) + " " + std::to_string(gameId) + " " +
             std::to_string(titleId));
    }
    void OnGetSvrMissionCfgVersion(int16_t result, uint16_t version) override {
        Note("version " + std::to_string(result) + " " + std::to_string(version));
    }
    void OnNotifyMissionComplete(uint32_t uin, int16_t gameId, int16_t missionId, uint32_t time) override {
        Note("mission done " + std::to_string(uin) + " " + std::to_string(gameId) + " " + std::to_string(missionId) +
             " " + std::to_string(time));
    }
    void OnNotifyAchievementComplete(uint32_t uin, int16_t gameId, int16_t id, uint32_t time) override {
        Note("achievement done " + std::to_string(uin) + " " + std::to_string(gameId) + " " + std::to_string(id) + " " +
             std::to_string(time));
    }
    // Reads the list unchecked, as the status event does; an achievement answer without a list
    // must stop in the proxy.
    void OnFetchAchievement(int16_t result, const AchievementStatusList* list) override {
        Note("achievements " + std::to_string(result) + " " + std::to_string(list->Get<AchievementStatusList::Num>()));
    }
    void OnFetchTitleInfo(uint32_t a, uint32_t b, uint32_t c) override {
        Note("title info " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    }
    std::vector<std::string> events;

private:
    void Note(const std::string& line) { events.push_back(line); }
};

// Reads a request as 32-bit words in the machine's byte order. Bytes after the last whole word are
// dropped: the ten bytes of a title request would give two words and lose the game id, so that
// test compares raw bytes instead.
std::vector<uint32_t> Words(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
}

class MissionSystemProxyTest : public socialtesting::ProxyTest<CMissionSystemProxy, Listener> {
protected:
    // The handler classes and both global objects are in place before a test calls Start, because
    // Initialize creates the handlers and the login request carries the UIN and the hall version.
    void SetUp() override {
        ProxyTest::SetUp();
        EnableLogging();
        wendrop::RegisterMissionFeedHandlers();
        // A default answer, not an expectation: tests in which the UIN is never asked for pass as
        // well.
        ON_CALL(idento, GetUin()).WillByDefault(Return(kOwnUin));
        lobby.SetVersion(kHallVersion);
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        Hall().Objects().RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);
    }
    // The proxy is stopped while the identity manager and the lobby controller are still
    // registered; only then are the two taken out, in reverse order of registration.
    void TearDown() override {
        Stop();
        Hall().Objects().UnregisterGlobalObject(kLobbyControllerGlobalId);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        ProxyTest::TearDown();
    }

    using ProxyTest::Start;
    // This overload would hide the base's Start that takes a host, so the using declaration brings
    // that one back for the failure cases.
    void Start() { ASSERT_TRUE(Start(&host)); }
    template <class T>
    T* Handler(uint32_t classId) {
        return Newest<T>(classId);
    }
    wendrop::StandInHandlerCore* Core(uint32_t classId) { return Handler<wendrop::StandInHandlerCore>(classId); }
    // Counts the requests recorded by the newest handler since it was made; answered and timed-out
    // ones stay in the count, so the tests expect running totals. Without a handler the result is
    // 0.
    size_t Sent(uint32_t classId) {
        wendrop::StandInHandlerCore* core = Core(classId);
        return core ? core->Requests().size() : 0;
    }
    // Fires from the session's own producer, so the proxy hears it only through the subscription
    // it made in Initialize.
    void SessionLogin(bool succeeded) {
        if (succeeded)
            session.producer.Fire(&IQuilletSessionEvent::OnLoginSucc);
        else
            session.producer.Fire(&IQuilletSessionEvent::OnLoginFail);
    }
    // Result 0 is a success and other values are failures. The zero step of the clock runs what is
    // due now without bringing the ten-second guard any closer.
    void AnswerLogin(int16_t result) {
        Handler<wendrop::CMissionLoginHandler>(kMissionLoginHandlerClassId)->Answer([result](auto& sink) {
            sink.OnLoginMissionResult(result);
        });
        clock->Advance(0);
    }
    // Fills just the three fields by which the proxy finds the waiting request. The number of
    // titles is left alone, which is why the listener notes "titles 0" for these answers.
    void AnswerTitles(uint32_t uin, uint32_t flag, int16_t gameId) {
        TitleList list;
        list.Set<TitleList::Uin>(uin);
        list.Set<TitleList::Flag>(flag);
        list.Set<TitleList::GameId>(gameId);
        // The list is captured by value, so the pointer given to the sink refers to the callback's
        // own copy and does not depend on this function's local.
        Handler<wendrop::CMissionFetchTitleHandler>(kMissionFetchTitleHandlerClassId)->Answer([list](auto& sink) {
            sink.OnFetchMissionTitle(&list);
        });
        clock->Advance(0);
    }
    // The counterpart for achievements, with the scene id in place of the flag. The result is
    // fixed at 0, so the listener's line starts with "achievements 0".
    void AnswerAchievements(uint32_t uin, int16_t gameId, uint32_t sceneId) {
        AchievementStatusList list;
        list.Set<AchievementStatusList::Uin>(uin);
        list.Set<AchievementStatusList::GameId>(gameId);
        list.Set<AchievementStatusList::SceneId>(sceneId);
        Handler<wendrop::CMissionFetchAchievementHandler>(kMissionFetchAchievementHandlerClassId)
            ->Answer([list](auto& sink) { sink.OnFetchAchievement(0, &list); });
        clock->Advance(0);
    }

    // The order of these members matters: the session and the host are built with the log, and the
    // host also takes the session's address, so each must come after what it uses.
    std::vector<std::string> log;
    FakeSession session{log};
    FakeHost host{log, &session};
    NiceMock<MockIdentoManager> idento;
    lumora::LobbyControllerStandIn lobby;
};

// Handlers leave the host in the order they entered it, not in reverse, so the same table serves
// for both expected logs.
TEST_F(MissionSystemProxyTest, InitializeBindsTheNineHandlersInOrderAndFinalizeTakesThemOut) {
    Start();
    std::vector<std::string> inserted;
    for (uint32_t id : kHandlerClasses) inserted.push_back("Insert " + Hex(id));
    EXPECT_EQ(log, inserted);
    // Drops the nine insert lines, so the second comparison sees the removals alone.
    log.clear();
    proxy->Finalize();
    std::vector<std::string> removed;
    for (uint32_t id : kHandlerClasses) removed.push_back("Remove " + Hex(id));
    EXPECT_EQ(log, removed);
    // The session no longer reaches the proxy.
    SessionLogin(true);
    // A session login would send a mission login if the proxy were still subscribed; no
    // outstanding request shows that the subscription is gone too.
    EXPECT_THAT(wendrop::OutstandingClassIds(), IsEmpty());
}

TEST_F(MissionSystemProxyTest, InitializeFailsWithoutHostHandlerOrSession) {
    FakeHost sessionless{log, nullptr};
    // One way for Initialize to fail: a missing host, a handler class that cannot be made, or a
    // host that has no session to offer.
    struct Case {
        const char* name;
        IQuilletProtocolHandlerHost* host;
        uint32_t failingClass;  // 0: every class is made
    };
    // The status handler is the fifth of nine and the title-info handler the last, so creation
    // breaks off once in the middle of the sequence and once at its very end.
    const Case cases[] = {
        {"no host", nullptr, 0},
        {"no status handler", &host, kFetchMissionStatusHandlerClassId},
        {"no title-info handler", &host, kFetchTitleInfoHandlerClassId},
        {"no session", &sessionless, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Just one creation is made to fail, so the setting is used up by this case and does not
        // spill into the next.
        if (c.failingClass) wendrop::FailNextCreations(wendrop::kWendropModule, c.failingClass, 1);
        EXPECT_FALSE(Start(c.host));
        // Every case is stopped before the next starts, since three of them would otherwise meet
        // leftovers of the one before, two of them on the same host.
        Stop();
    }
}

// A failed session login starts a mission login just as a successful one does. The second request
// goes out although the first is still unanswered: logins are not merged the way title and
// achievement requests are.
TEST_F(MissionSystemProxyTest, EverySessionLoginAndFailedLoginStartsAMissionLogin) {
    Start();
    SessionLogin(true);
    SessionLogin(false);
    auto* login = Core(kMissionLoginHandlerClassId);
    ASSERT_EQ(login->Requests().size(), 2u);
    for (const wendrop::RecordedRequest& request : login->Requests()) {
        EXPECT_THAT(Words(request.bytes), ElementsAre(kOwnUin, kHallVersion));
        EXPECT_EQ(request.timeoutMilliseconds, 60000u);
    }
    // Each success asks for the configuration version, with the own UIN and kind 1.
    AnswerLogin(0);
    // Two requests are waiting, so a second answer is possible; it is reported again and asks for
    // the version again.
    AnswerLogin(0);
    auto* version = Core(kGetMissionVersionHandlerClassId);
    ASSERT_EQ(version->Requests().size(), 2u);
    EXPECT_THAT(Words(version->Requests()[0].bytes), ElementsAre(kOwnUin, 1u));
    EXPECT_THAT(listener.events, ElementsAre("login ok", "login ok"));
}

// A refused login must end the wait as well as report the result, or the same login would be
// reported as failed twice.
TEST_F(MissionSystemProxyTest, LoginFailureIsReportedOnceAndStopsTheGuard) {
    Start();
    proxy->LoginMission();
    AnswerLogin(5);
    // 30000 ms is well past the ten-second guard but short of the handler's 60000 ms, so a guard
    // left running would show up here as an extra "login fail 100".
    clock->Advance(30000);
    EXPECT_THAT(listener.events, ElementsAre("login fail 5"));
    EXPECT_EQ(Sent(kGetMissionVersionHandlerClassId), 0u);
}

// The proxy's own guard is shorter than the request's time-out of 60000 ms. It reports result 100
// without cancelling the request, which is why an answer can still arrive afterwards.
TEST_F(MissionSystemProxyTest, UnansweredLoginFailsWith100AfterTenSecondsAndALateAnswerStillCounts) {
    Start();
    proxy->LoginMission();
    // One millisecond short of the limit, then exactly on it: this pins the guard to 10000 ms from
    // both sides.
    clock->Advance(9999);
    EXPECT_THAT(listener.events, IsEmpty());
    clock->Advance(1);
    EXPECT_THAT(listener.events, ElementsAre("login fail 100"));
    clock->Advance(60000);  // the handler's own time-out adds nothing
    EXPECT_THAT(listener.events, ElementsAre("login fail 100"));
    // The proxy has already reported a failure, yet a success is still passed on, so listeners
    // must accept "login ok" after "login fail 100".
    AnswerLogin(0);
    EXPECT_THAT(listener.events, ElementsAre("login fail 100", "login ok"));
}

TEST_F(MissionSystemProxyTest, ANewLoginRestartsTheGuard) {
    Start();
    proxy->LoginMission();
    clock->Advance(6000);
    SessionLogin(true);
    // The clock stands at 12000 ms. The first guard would have ended at 10000, but the session
    // login at 6000 started it afresh, so it now ends at 16000.
    clock->Advance(6000);
    EXPECT_THAT(listener.events, IsEmpty());
    clock->Advance(4000);
    EXPECT_THAT(listener.events, ElementsAre("login fail 100"));
}

// A title request is known by UIN, flag and game id together. While one is waiting, an equal one
// is swallowed; its answer takes it off the waiting list and the same question may be sent again.
TEST_F(MissionSystemProxyTest, EqualTitleRequestsWaitingAreSentOnce) {
    Start();
    proxy->FetchMissionTitle(20001, 1, 7);
    proxy->FetchMissionTitle(20001, 1, 7);
    proxy->FetchMissionTitle(20001, 2, 7);  // another flag is another request
    ASSERT_EQ(Sent(kMissionFetchTitleHandlerClassId), 2u);
    const auto& first = Core(kMissionFetchTitleHandlerClassId)->Requests()[0];
    // Little-endian and unpadded: 20001 is 0x4e21 and gives 21 4e 00 00, the flag 1 takes four
    // bytes and the game id 7 only two, ten bytes in all.
    EXPECT_EQ(first.bytes, (std::vector<uint8_t>{0x21, 0x4e, 0, 0, 1, 0, 0, 0, 7, 0}));
    AnswerTitles(20001, 1, 7);
    // Three calls made two entries, and the answer removed the one with flag 1; the one with flag
    // 2 still waits.
    EXPECT_EQ(proxy->TitlesInFlightForTesting(), 1u);
    proxy->FetchMissionTitle(20001, 1, 7);
    EXPECT_EQ(Sent(kMissionFetchTitleHandlerClassId), 3u);
    // An answer that matches nothing, or none at all, still reaches the listeners.
    AnswerTitles(55, 1, 7);
    Handler<wendrop::CMissionFetchTitleHandler>(kMissionFetchTitleHandlerClassId)->Answer([](auto& sink) {
        sink.OnFetchMissionTitle(nullptr);
    });
    clock->Advance(0);
    EXPECT_THAT(listener.events, ElementsAre("titles 0", "titles 0", "titles null"));
    // The entry with flag 2 and the repeated one with flag 1. Neither the answer for UIN 55 nor
    // the null list removed anything.
    EXPECT_EQ(proxy->TitlesInFlightForTesting(), 2u);
}

TEST_F(MissionSystemProxyTest, EqualAchievementRequestsWaitingAreSentOnce) {
    Start();
    proxy->FetchAchievement(20001, 7, 3);
    proxy->FetchAchievement(20001, 7, 3);
    proxy->FetchAchievement(20001, 7, 4);
    ASSERT_EQ(Sent(kMissionFetchAchievementHandlerClassId), 2u);
    // The answer is matched by UIN, scene (at 4) and game (at 8).
    AnswerAchievements(20001, 7, 3);
    // The entry for scene 3 went with its answer, so this call sends again, while scene 4 has been
    // waiting throughout.
    proxy->FetchAchievement(20001, 7, 3);
    EXPECT_EQ(Sent(kMissionFetchAchievementHandlerClassId), 3u);
    // No list: nothing is matched and nothing is told.
    Handler<wendrop::CMissionFetchAchievementHandler>(kMissionFetchAchievementHandlerClassId)->Answer([](auto& sink) {
        sink.OnFetchAchievement(0, nullptr);
    });
    clock->Advance(0);
    // One line only: the null answer is swallowed here, whereas a null title list is passed to the
    // listeners.
    EXPECT_THAT(listener.events, ElementsAre("achievements 0 0"));
    EXPECT_EQ(proxy->AchievementsInFlightForTesting(), 2u);
}

// Each entry expires with its own request, 60000 ms after it was sent. The first title goes out at
// 0, the second title and the achievement at 30000, so they run out at 60000 and 90000.
TEST_F(MissionSystemProxyTest, ATitleOrAchievementRequestThatTimedOutMayBeAskedAgain) {
    Start();
    proxy->FetchMissionTitle(20001, 1, 7);
    clock->Advance(30000);
    proxy->FetchMissionTitle(20002, 1, 7);
    proxy->FetchAchievement(20001, 7, 3);
    clock->Advance(30000);  // the first title request times out
    proxy->FetchMissionTitle(20001, 1, 7);
    proxy->FetchMissionTitle(20002, 1, 7);  // still waiting
    // Two first requests plus the repeat for 20001. The repeat for 20002 is swallowed, as its
    // request has been waiting for only 30000 ms.
    EXPECT_EQ(Sent(kMissionFetchTitleHandlerClassId), 3u);
    clock->Advance(30000);  // the second title and the achievement time out
    proxy->FetchMissionTitle(20002, 1, 7);
    proxy->FetchAchievement(20001, 7, 3);
    EXPECT_EQ(Sent(kMissionFetchTitleHandlerClassId), 4u);
    EXPECT_EQ(Sent(kMissionFetchAchievementHandlerClassId), 2u);
}

TEST_F(MissionSystemProxyTest, LoginSuccessForgetsTheRequestsStillWaiting) {
    Start();
    proxy->FetchMissionTitle(20001, 1, 7);
    proxy->FetchAchievement(20001, 7, 3);
    proxy->LoginMission();
    // Success empties both waiting lists. Without that, the two equal requests below would be
    // swallowed and the counts would stay at 1.
    AnswerLogin(0);
    proxy->FetchMissionTitle(20001, 1, 7);
    proxy->FetchAchievement(20001, 7, 3);
    EXPECT_EQ(Sent(kMissionFetchTitleHandlerClassId), 2u);
    EXPECT_EQ(Sent(kMissionFetchAchievementHandlerClassId), 2u);
    // A failed login keeps them.
    proxy->LoginMission();
    AnswerLogin(3);
    // Equal to the request sent after the successful login, which is still waiting, so the count
    // stays at 2.
    proxy->FetchMissionTitle(20001, 1, 7);
    EXPECT_EQ(Sent(kMissionFetchTitleHandlerClassId), 2u);
}

TEST_F(MissionSystemProxyTest, RequestsCarryTheOwnUinWhereTheServerWantsIt) {
    Start();
    proxy->FetchMissionStatus(7, 8);
    // The title id goes out as a full 32-bit word, 0x12345 included, although in the answer it is
    // cut to 16 bits.
    proxy->UseTitle(7, 0x12345);
    proxy->LogoutMission();
    // The one request here without the own UIN: its three words are the caller's arguments
    // unchanged.
    proxy->FetchTitleInfo(4, 5, 6);
    EXPECT_THAT(Words(Core(kFetchMissionStatusHandlerClassId)->LastRequest()->bytes), ElementsAre(kOwnUin, 7u, 8u));
    EXPECT_THAT(Words(Core(kMissionUseTitleHandlerClassId)->LastRequest()->bytes), ElementsAre(kOwnUin, 7u, 0x12345u));
    EXPECT_THAT(Words(Core(kMissionLogoutHandlerClassId)->LastRequest()->bytes), ElementsAre(kOwnUin));
    EXPECT_THAT(Words(Core(kFetchTitleInfoHandlerClassId)->LastRequest()->bytes), ElementsAre(4u, 5u, 6u));
    for (uint32_t id : {kFetchMissionStatusHandlerClassId, kMissionUseTitleHandlerClassId, kMissionLogoutHandlerClassId,
                        kFetchTitleInfoHandlerClassId})
        EXPECT_EQ(Core(id)->LastRequest()->timeoutMilliseconds, 60000u);
}

TEST_F(MissionSystemProxyTest, AnswersAndPushesArePassedOnAndAStatusAnswerWithoutListIsNot) {
    Start();
    MissionStatusList list;
    list.Set<MissionStatusList::Num>(2);
    auto* status = Handler<wendrop::CFetchMissionStatusHandler>(kFetchMissionStatusHandlerClassId);
    // Dropped by the proxy, so the first event expected below is the "status 1 2" of the second
    // answer.
    status->Answer([](auto& sink) { sink.OnFetchMissionStatus(1, nullptr); });
    status->Answer([list](auto& sink) { sink.OnFetchMissionStatus(1, &list); });
    Handler<wendrop::CMissionUseTitleHandler>(kMissionUseTitleHandlerClassId)->Answer([](auto& sink) {
        sink.OnUseMissionTitle(0, kOwnUin, 7, 0x10005);  // the title id goes on as 16 bits
    });
    Handler<wendrop::CMissionLogoutHandler>(kMissionLogoutHandlerClassId)->Answer([](auto& sink) {
        sink.OnLogoutMissionResult(0, kOwnUin);
    });
    Handler<wendrop::CGetMissionVersionHandler>(kGetMissionVersionHandlerClassId)->Answer([](auto& sink) {
        sink.OnGetSvrMissionCfgVersion(1, 42);
    });
    Handler<wendrop::CFetchTitleInfoHandler>(kFetchTitleInfoHandlerClassId)->Answer([](auto& sink) {
        sink.OnFetchTitleInfo(1, 2, 3);
    });
    auto* complete = Handler<wendrop::CNotifyMissionCompleteHandler>(kNotifyMissionCompleteHandlerClassId);
    // Pushes need no request before them. Missions and achievements arrive through the same
    // handler and are told apart by the sink method that is called.
    complete->Push([](auto& sink) { sink.OnNotifyMissionComplete(kOwnUin, 7, 12, 1700000000); });
    // Game id -1 must come through as a signed number; read as unsigned 16 bits it would be noted
    // as 65535.
    complete->Push([](auto& sink) { sink.OnNotifyAchievementComplete(kOwnUin, -1, 3, 1700000001); });
    clock->Advance(0);
    EXPECT_THAT(listener.events,
                ElementsAre("status 1 2", "use 0 10001 7 5", "logout 0 10001", "version 1 42", "title info 1 2 3",
                            "mission done 10001 7 12 1700000000", "achievement done 10001 -1 3 1700000001"));
}

TEST_F(MissionSystemProxyTest, RequestsBeforeInitializeSendNothing) {
    // Created but not initialized, so the proxy has neither handlers nor a session.
    proxy = Create<CMissionSystemProxy>(kMissionSystemProxyClassId);
    ASSERT_NE(proxy, nullptr);
    proxy->LoginMission();
    proxy->FetchMissionTitle(1, 2, 3);
    proxy->FetchAchievement(1, 2, 3);
    proxy->GetSvrMissionCfgVersion();
    // Runs past the ten seconds of the login guard, so anything a login might have left on the
    // clock would come due here.
    clock->Advance(20000);
    EXPECT_THAT(wendrop::OutstandingClassIds(), IsEmpty());
    // A request that could not be sent must not be listed as waiting, or it would block an equal
    // one made later.
    EXPECT_EQ(proxy->TitlesInFlightForTesting(), 0u);
}

}  // namespace
