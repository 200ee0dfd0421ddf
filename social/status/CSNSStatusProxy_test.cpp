#include "social/status/CSNSStatusProxy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "social/status/StatusWire.h"
#include "social/status/testing/PresenceTestSupport.h"

namespace {

using namespace presence_test;
using relationship_test::FakeHost;
using ::testing::Return;

constexpr uint32_t kOwnUin = PresenceHall::kOwnUin;
constexpr uint32_t kNow = PresenceHall::kNow;
constexpr uint32_t kFriend = 20002;                  // has a social nick
constexpr uint32_t kStranger = 30003;                // only a UIN
constexpr uint16_t kOnlineNow = 0x4000 | 0x4 | 0x8;  // valid, online, announce

class Listener final : public IEventImpl<ISNSStatusProxyEvent> {
public:
    void OnStatusUpdateBegin() override { events.push_back("begin"); }
    void OnStatusUpdateEnd() override { events.push_back("end"); }
    void OnStatusReset(uint32_t word) override { events.push_back("reset " + std::to_string(word)); }
    void OnSetFlagResult(uint32_t uin, uint32_t flag, bool added) override {
        events.push_back("flag " + std::to_string(uin) + " " + std::to_string(flag) + (added ? " added" : " cleared"));
    }
    // newWord is the whole 32-bit word, so its upper half shows the game count: 0x1400c is count 1
    // above status 0x400c.
    void OnNotifyStatus(uint32_t uin, uint32_t oldStatus, uint32_t newWord) override {
        // The longest line, with a ten-digit UIN and two eight-digit hex words, takes 39
        // characters and the terminator.
        char text[64];
        std::snprintf(text, sizeof text, "status %u 0x%x 0x%x", uin, oldStatus, newWord);
        events.push_back(text);
    }
    void OnPlaymateInfoArrived(const PlaymateInfo* record) override {
        events.push_back("info " + std::to_string(record->Get<PlaymateInfo::Uin>()) + " face " +
                         std::to_string(record->Get<PlaymateInfo::FaceCode>()));
    }
    void OnPlaymateUpdated(uint32_t uin) override { events.push_back("updated " + std::to_string(uin)); }
    std::vector<std::string> events;
};

// size must be at least 8, since At copies without a bounds check. A count above 0 survives
// reading only if the size also covers 12 bytes per entry, so count 1 needs 20.
std::vector<uint8_t> StatusPush(uint32_t uin, uint16_t word, int16_t count = 0, size_t size = 8) {
    return Bytes(size).At<uint32_t>(0, uin).At<uint16_t>(4, word).At<int16_t>(6, count).data;
}

// The first eight bytes stay zero; the reader takes only the UIN at 8, the word at 12 and the
// operation at 16.
std::vector<uint8_t> SetFlagAnswer(uint32_t uin, uint32_t word, uint8_t operation) {
    return Bytes(20).At<uint32_t>(8, uin).At<uint32_t>(12, word).At<uint8_t>(16, operation).data;
}

class StatusProxyTest : public PresenceObjectTest<CSNSStatusProxy, kSNSStatusProxyClassId, Listener> {
protected:
    void SetUp() override {
        // The base comes first: it creates the playmate collection that AddGroup fills.
        PresenceObjectTest::SetUp();
        // The group precedes the nicks because SetNicks writes through the playmate it looks up.
        presence.AddGroup(1, {kOwnUin, kFriend, kStranger});
        presence.SetNicks(kOwnUin, u"Me");
        presence.SetNicks(kFriend, u"Friend");
    }

    ISNSPlaymate* Playmate(uint32_t uin) { return presence.Playmate(uin); }
    void PushStatus(const std::vector<uint8_t>& bytes) { presence.PushBytes(kSNSNotifyStatusHandlerClassId, bytes); }
    void AnswerSetFlag(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(
            PresenceHall::Latest<wendrop::StandInHandlerCore>(kSNSSetFlagHandlerClassId)->AnswerBytesAfter(0, bytes));
        // The answer is queued with no delay, and advancing by 0 delivers it without moving the
        // time.
        clock->Advance(0);
    }

    // An alias of the base's pointer, so a proxy that a test creates itself is still finalised and
    // released by TearDown.
    CSNSStatusProxy*& proxy = object;
};

TEST_F(StatusProxyTest, InitializeNeedsEveryArgumentAndTheSessionAndFinalizeTakesTheHandlersOut) {
    // Created by hand because Start asserts that Initialize succeeds.
    proxy = Create<CSNSStatusProxy>(kSNSStatusProxyClassId);
    EXPECT_FALSE(proxy->Initialize(nullptr, &relationships, &crossQuery));
    EXPECT_FALSE(proxy->Initialize(&host, nullptr, &crossQuery));
    EXPECT_FALSE(proxy->Initialize(&host, &relationships, nullptr));
    FakeHost noSession{log, nullptr};
    // Shares the real host's handlers, which leaves the session as the one thing this host lacks.
    noSession.shared = host.shared;
    EXPECT_FALSE(proxy->Initialize(&noSession, &relationships, &crossQuery));
    proxy->Finalize();
    // Drops what the refused attempts may have logged, so that the next comparison covers the
    // successful Initialize alone.
    log.clear();

    ASSERT_TRUE(proxy->Initialize(&host, &relationships, &crossQuery));
    // Only the proxy's two own handlers are inserted. The report and cross-server handlers are
    // already in host.shared and are merely borrowed.
    EXPECT_EQ(log, (std::vector<std::string>{"Insert 0x200200f", "Insert 0x2002001"}));
    log.clear();
    proxy->Finalize();
    EXPECT_EQ(log, (std::vector<std::string>{"Remove 0x200200f", "Remove 0x2002001"}));
    Release(proxy);
    // Makes Stop return early in TearDown; otherwise it would finalise an object already released.
    proxy = nullptr;
}

TEST_F(StatusProxyTest, SetFlagSendsTheFlagOrItsComplementWithTheOperation) {
    Start();
    // The word is the flag itself for a set and its complement for a clear: ~0x1 is 0xFFFFFFFE and
    // ~0x10 is 0xFFFFFFEF. The case 0x6 shows that several bits can travel together.
    struct Case {
        uint32_t flag;
        bool add;
        uint32_t word;
        uint8_t operation;
    } cases[] = {{1, true, 1, 4}, {1, false, 0xFFFFFFFE, 3}, {0x6, true, 0x6, 4}, {0x10, false, 0xFFFFFFEF, 3}};
    auto* handler = PresenceHall::Latest<wendrop::StandInHandlerCore>(kSNSSetFlagHandlerClassId);
    for (const Case& c : cases) {
        proxy->SetFlag(kFriend, c.flag, c.add);
        const wendrop::RecordedRequest* request = handler->LastRequest();
        ASSERT_NE(request, nullptr);
        // All 20 bytes are compared, so the three after the operation byte must be zero as well.
        const std::vector<uint8_t> expected = Bytes(20)
                                                  .At<uint32_t>(0, kOwnUin)
                                                  .At<uint32_t>(4, kNow)
                                                  .At<uint32_t>(8, kFriend)
                                                  .At<uint32_t>(12, c.word)
                                                  .At<uint8_t>(16, c.operation)
                                                  .data;
        EXPECT_EQ(request->bytes, expected) << c.flag << " " << c.add;
        EXPECT_EQ(request->timeoutMilliseconds, 60000u);
    }
    // The log shows the flag as the caller passed it, in decimal, and not the complement that was
    // sent.
    EXPECT_TRUE(Logged(u"【SetFlag】Uin：20002，ChangedFlag：1，AddFlag：删除"));
    EXPECT_TRUE(Logged(u"【SetFlag】Uin：20002，ChangedFlag：6，AddFlag：添加"));
}

TEST_F(StatusProxyTest, SetFlagAnswerUpdatesTheRelationFlagsAndAnnouncesOnlyFlagOne) {
    Start();
    // Each expected value starts from 0x7: masking with 0xFFFFFFFD leaves 0x5, adding 0x8 gives
    // 0xF. The 16-byte answer ends just before its operation byte, and UIN 99 is in no group, so
    // both leave the friend untouched.
    struct Case {
        const char* what;
        std::vector<uint8_t> answer;
        uint32_t flagsAfter;
        std::vector<std::string> events;
    } cases[] = {
        {"clear 1", SetFlagAnswer(kFriend, 0xFFFFFFFE, 3), 0x6, {"flag 20002 1 cleared"}},
        {"set 1", SetFlagAnswer(kFriend, 0x1, 4), 0x7, {"flag 20002 1 added"}},
        {"set 8", SetFlagAnswer(kFriend, 0x8, 4), 0xF, {}},
        {"clear 2", SetFlagAnswer(kFriend, 0xFFFFFFFD, 3), 0x5, {}},
        {"other operation", SetFlagAnswer(kFriend, 0x1, 5), 0x7, {}},
        {"unknown playmate", SetFlagAnswer(99, 0x1, 4), 0x7, {}},
        {"too short", std::vector<uint8_t>(16, 0xFF), 0x7, {}},
    };
    for (const Case& c : cases) {
        // Restored for each case, so the cases do not depend on their order.
        Playmate(kFriend)->SetRelationFlags(0x7);
        listener.events.clear();
        AnswerSetFlag(c.answer);
        EXPECT_EQ(Playmate(kFriend)->GetRelationFlags(), c.flagsAfter) << c.what;
        EXPECT_EQ(listener.events, c.events) << c.what;
    }
}

TEST_F(StatusProxyTest, StatusPushUpdatesThePlaymateAndReportsOldStatusAndTheWordAtByteFour) {
    Start();
    // 20 bytes hold the 8-byte header and one 12-byte game entry, so count 1 is kept and the
    // reported word is 1 << 16 | 0x400C = 0x1400C.
    PushStatus(StatusPush(kFriend, kOnlineNow, 1, 20));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"begin", "status 20002 0x0 0x1400c", "updated 20002", "end"}));
    EXPECT_TRUE(Playmate(kFriend)->IsOnline());
    EXPECT_TRUE(Logged(u"CSNSStatusProxy::OnNotifyStatus uin:20002 flag:400c"));

    listener.events.clear();
    PushStatus(StatusPush(kFriend, 0x4000));
    // The old status reads 0xc and not 0x400c: the valid bit is not part of what is reported as
    // old. Without the announce bit no "updated" line follows.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"begin", "status 20002 0xc 0x4000", "end"}));
    EXPECT_FALSE(Playmate(kFriend)->IsOnline());

    // A UIN no group holds only logs.
    listener.events.clear();
    PushStatus(StatusPush(55555, kOnlineNow));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_TRUE(Logged(u"CSNSStatusProxy::OnNotifyStatus uin:55555"));
    EXPECT_TRUE(crossQuery.queries.empty());
}

TEST_F(StatusProxyTest, PlaymateComingOnlineWithoutSocialNickGetsOneProfileQueryUntilItsRecordArrives) {
    Start();
    PushStatus(StatusPush(kStranger, kOnlineNow));
    // The second push finds the UIN pending, and that alone holds the query back; a refused query,
    // which is not pending, is asked again.
    PushStatus(StatusPush(kStranger, kOnlineNow));
    EXPECT_EQ(crossQuery.queries.size(), 1u);
    EXPECT_EQ(presence.QueriesFor(kStranger), 1u);
    EXPECT_EQ(proxy->PendingForTesting(), (std::vector<uint32_t>{kStranger}));

    // Online without the announce bit asks nothing.
    PushStatus(StatusPush(kFriend, 0x4000 | 0x4));
    EXPECT_EQ(crossQuery.queries.size(), 1u);

    // Another UIN's record changes nothing; the asked one is announced once.
    listener.events.clear();
    presence.CrossSvrPush([](ISNSQueryCrossSvrProtocolHandlerEvent& sink) {
        sink.OnQueryAnswerBegin();
        const PlaymateInfo other = Info(kFriend, u"Friend");
        const PlaymateInfo asked = Info(kStranger, u"Stranger", 0, 77);
        // A null record must be skipped without ending the update or the wait.
        sink.OnPlaymateRecord(nullptr);
        sink.OnPlaymateRecord(&other);
        sink.OnPlaymateRecord(&asked);
        // The copy before this one ended the wait, so this one is no longer asked for and raises
        // nothing.
        sink.OnPlaymateRecord(&asked);
        sink.OnQueryAnswerEnd();
    });
    EXPECT_EQ(listener.events, (std::vector<std::string>{"begin", "info 30003 face 77", "updated 30003", "end"}));
    EXPECT_TRUE(proxy->PendingForTesting().empty());
}

TEST_F(StatusProxyTest, RefusedProfileQueryIsNotPendingSoTheNextPushAsksAgain) {
    Start();
    // The fake still keeps the query but answers false, which is why the count below reaches 2
    // although only one query was accepted.
    crossQuery.sends = false;
    PushStatus(StatusPush(kStranger, kOnlineNow));
    EXPECT_TRUE(proxy->PendingForTesting().empty());
    crossQuery.sends = true;
    PushStatus(StatusPush(kStranger, kOnlineNow));
    EXPECT_EQ(presence.QueriesFor(kStranger), 2u);
    EXPECT_EQ(proxy->PendingForTesting(), (std::vector<uint32_t>{kStranger}));
}

TEST_F(StatusProxyTest, LostProfileQueryIsForgottenAtATimeOutAfterTheWholeWaitSoItCanBeAskedAgain) {
    Start();
    PushStatus(StatusPush(kStranger, kOnlineNow));

    // Someone else's query timing out early leaves ours waiting.
    clock->Advance(30000);
    // 30000 ms have passed, less than the 60000 a query may take, so the entry stays and the push
    // below asks nothing.
    presence.TimeOut();
    PushStatus(StatusPush(kStranger, kOnlineNow));
    EXPECT_EQ(presence.QueriesFor(kStranger), 1u);

    // Brings the wait to exactly 60000 ms, which already counts as lost.
    clock->Advance(30000);
    presence.TimeOut();
    EXPECT_TRUE(proxy->PendingForTesting().empty());
    PushStatus(StatusPush(kStranger, kOnlineNow));
    EXPECT_EQ(presence.QueriesFor(kStranger), 2u);
}

TEST_F(StatusProxyTest, ReportPushAnnouncesAPendingProfileWithItsVipFaceAndAHostileCountChangesNothing) {
    Start();
    PushStatus(StatusPush(kStranger, kOnlineNow));
    listener.events.clear();
    // The count claims far more entries than the table (and the push) holds.
    presence.Report(ReportPush({Info(kFriend), Info(kStranger, u"", 1u << 23, 5)}, {{kStranger, 812}}, 30000));
    // The whole push is refused, not just the excess entries, and the stranger stays pending for
    // the valid report that follows.
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(Logged(u"OnNotifyReport refused a push"));
    presence.Report(ReportPush({Info(kFriend), Info(kStranger, u"", 1u << 23, 5)}, {{kStranger, 812}}));
    // The friend's entry was not asked for and raises nothing. The stranger's own face 5 is
    // replaced by 812 from the pair with its UIN.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"info 30003 face 812", "updated 30003"}));

    // With the face system off the pairs are ignored.
    ON_CALL(presence.idento, IsFaceSystemEnabled()).WillByDefault(Return(false));
    // The last report ended the wait, so a new query must be pending before a record can be
    // announced again.
    PushStatus(StatusPush(kStranger, kOnlineNow));
    listener.events.clear();
    presence.Report(ReportPush({Info(kStranger, u"", 1u << 23, 5)}, {{kStranger, 812}}));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"info 30003 face 5", "updated 30003"}));
}

TEST_F(StatusProxyTest, CrossServerStatusRecordsUpdateLikePushes) {
    Start();
    presence.CrossSvrPush([](ISNSQueryCrossSvrProtocolHandlerEvent& sink) {
        StatusRecord record;
        record.Set<StatusRecord::Uin>(kFriend);
        // Bit 0x1 also counts as online. The announce bit 0x8 is missing, so the expected events
        // hold no "updated" line.
        record.Set<StatusRecord::Status>(0x4000 | 0x1);
        sink.OnQueryAnswerBegin();
        sink.OnPlaymateStatus(&record);
        // Dropped without an event between begin and end.
        sink.OnPlaymateStatus(nullptr);
        sink.OnQueryAnswerEnd();
    });
    EXPECT_EQ(listener.events, (std::vector<std::string>{"begin", "status 20002 0x0 0x4001", "end"}));
    EXPECT_TRUE(Playmate(kFriend)->IsOnline());
}

TEST_F(StatusProxyTest, KickResetsEveryListedPlaymateExceptTheOwnPlayer) {
    // A second group shows that the reset reaches beyond the first.
    presence.AddGroup(2, {40004, 40005});
    Start();
    StatusRecord marked;
    marked.Set<StatusRecord::Uin>(40004);
    marked.Set<StatusRecord::Status>(0x8000 | 0x2000 | 0x10 | 0x100);
    // Written straight to the playmate, so the kick has more than the online bits to clear.
    Playmate(40004)->UpdateStatus(&marked);
    PushStatus(StatusPush(kOwnUin, 0x4000 | 0x4));
    PushStatus(StatusPush(kFriend, 0x4000 | 0x1));
    PushStatus(StatusPush(40005, 0x4000 | 0x4));
    listener.events.clear();

    // Takes the full path from SessionSink through m_exchange to the proxy; the word 7 reaches the
    // listener unchanged.
    session.producer.Fire(&IQuilletSessionEvent::OnKicked, 7u);

    // One event stands for the whole reset, with no status line per playmate.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"reset 7"}));
    for (uint32_t uin : {kFriend, kStranger, 40004u, 40005u}) {
        EXPECT_FALSE(Playmate(uin)->IsOnline()) << uin;
        EXPECT_FALSE(Playmate(uin)->HasStatus10() || Playmate(uin)->HasStatus100()) << uin;
    }
    EXPECT_EQ(Playmate(kOwnUin)->GetStatus() & 0x4, 0x4);
}

}  // namespace
