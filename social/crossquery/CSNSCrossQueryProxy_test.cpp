/*
 * Runs the proxy against a fake host, real group objects and a clock the tests advance by hand,
 * then checks the bytes sent, the pending lists and the log. The fixture puts a cross-server
 * handler into the host under the name the proxy asks for; Start loads the configuration and
 * initializes the proxy. Member and SetGroupValue build the local ranking that decides whether a
 * rank is looked up or asked for. AnswerRank and TimeOutOldest then settle requests in the order
 * they were sent, and the refusing handler stands in where a send has to fail.
 */
#include "social/crossquery/CSNSCrossQueryProxy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/SharedHandlers.h"
#include "platform/wendrop/Wendrop.h"
#include "social/crossquery/testing/CrossQueryTestSupport.h"
#include "social/interfaces/CrossSvrRankRecord.h"
#include "social/playmates/CSNSPlaymate.h"
#include "social/playmates/CSNSPlaymateCollection.h"
#include "social/playmates/CSNSPlaymateProvider.h"
#include "social/relationship/testing/RelationshipTestSupport.h"
#include "social/testing/FakeRelationships.h"
#include "social/testing/ProxyTest.h"

namespace {

using namespace crossquery_test;
using socialtesting::FakeRelationships;
using socialtesting::MakeGroups;
using socialtesting::ReleaseGroups;
using ::testing::NiceMock;
using ::testing::Return;

constexpr uint32_t kOwnUin = 10001;
// Repeats the proxy's group value, which sits in an unnamed namespace there and cannot be used
// from here.
constexpr int16_t kTellu = -2;

// The request as the proxy should send it, field by field.
struct Expected {
    // The initializers in the tests list these members by position, so their order must not
    // change. ownUin comes last so that it can be left out and take the usual player.
    uint32_t groupMask = 0;
    std::vector<uint16_t> gameTypes;
    std::vector<std::vector<uint32_t>> selectors;  // {selection, mask, first, count}
    uint32_t uinMask = 0;
    std::vector<uint32_t> uins;
    uint32_t kind = 0;
    uint32_t ownUin = kOwnUin;

    // Builds the whole record so that the comparison covers its full length; a field the proxy
    // sets by mistake fails the test as well. Masks and kinds are given as plain numbers, so a
    // changed constant in the code shows up here.
    std::vector<uint8_t> Bytes() const {
        CrossSvrQueryRequest r;
        r.Set<CrossSvrQueryRequest::OwnUin>(ownUin);
        r.Set<CrossSvrQueryRequest::GroupMask>(groupMask);
        r.Set<CrossSvrQueryRequest::GameTypeCount>(static_cast<uint16_t>(gameTypes.size()));
        for (size_t i = 0; i < gameTypes.size(); ++i) r.SetAt<CrossSvrQueryRequest::GameTypes>(i, gameTypes[i]);
        r.Set<CrossSvrQueryRequest::SelectorCount>(static_cast<uint16_t>(selectors.size()));
        for (size_t i = 0; i < selectors.size(); ++i) {
            CrossSvrQuerySelector s;
            s.Set<CrossSvrQuerySelector::Selection>(selectors[i][0]);
            s.Set<CrossSvrQuerySelector::InfoMask>(selectors[i][1]);
            s.Set<CrossSvrQuerySelector::FirstRank>(static_cast<uint16_t>(selectors[i][2]));
            s.Set<CrossSvrQuerySelector::RankCount>(static_cast<uint16_t>(selectors[i][3]));
            SetCrossSvrSelector(r, i, s);
        }
        r.Set<CrossSvrQueryRequest::UinInfoMask>(uinMask);
        r.Set<CrossSvrQueryRequest::UinCount>(static_cast<uint16_t>(uins.size()));
        for (size_t i = 0; i < uins.size(); ++i) r.SetAt<CrossSvrQueryRequest::Uins>(i, uins[i]);
        r.Set<CrossSvrQueryRequest::QueryKind>(kind);
        return std::vector<uint8_t>(r.bytes.begin(), r.bytes.end());
    }
};

// A cross-server handler whose sends the test refuses or takes.
class FakeCrossSvrHandler final : public testkit::FakeProducerObject<ISNSQueryCrossSvrProtocolHandler> {
public:
    void SetHandlerHost(IQuilletProtocolHandlerHost*) override {}
    void ResetHandlerHost() override {}
    void SetSession(IQuilletSession*) override {}
    // The comma operator counts the call first and then returns accept, so refused sends are
    // counted too.
    bool SendRequest(const CrossSvrQueryRequest*, uint32_t) override { return ++sends, accept; }
    bool accept = false;
    int sends = 0;
};

class CrossQueryProxyTest : public socialtesting::ProxyTest<CSNSCrossQueryProxy> {
protected:
    void SetUp() override {
        ProxyTest::SetUp();
        EnableLogging();
        wendrop::RegisterSharedHandlers();
        RegisterModuleClass<CSNSPlaymate>(kSNSPlaymateClassId);
        RegisterModuleClass<CSNSPlaymateCollection>(kSNSPlaymateCollectionClassId);
        RegisterModuleClass<CSNSPlaymateProvider>(kSNSPlaymateProviderClassId);
        ON_CALL(idento, GetUin()).WillByDefault(Return(kOwnUin));
        // With the face system off the masks go out as the proxy built them; otherwise 0x1e would
        // arrive as 0x21e in the tests that compare whole records.
        ON_CALL(idento, IsFaceSystemEnabled()).WillByDefault(Return(false));
        // The proxy looks this object up at each use and does not keep it, so a test can
        // unregister it while the proxy runs.
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        factory = Context()->GetProtocolHandlerFactory();
        crossObject = factory->CreateProtocolHandler(nullptr, wendrop::kWendropModule, kQueryCrossSvrHandlerClassId);
        cross = dynamic_cast<wendrop::CQueryCrossSvrHandler*>(crossObject);
        ASSERT_NE(cross, nullptr);
        // The name must match the one the proxy requests, or Initialize returns false and Start
        // fails.
        host.shared[u"QUILLET_QUERY_CROSS_SVR_PROTOCOL"] = cross;
        // The module classes have to be registered before this point, since both callbacks create
        // objects by class id.
        MakeGroups(
            relationships, [this] { return Create<CSNSPlaymateCollection>(kSNSPlaymateCollectionClassId); },
            [this] { return Create<CSNSPlaymateProvider>(kSNSPlaymateProviderClassId); });
        collection = relationships.collection;
    }
    void TearDown() override {
        // The proxy goes first because it borrows the host, the groups and the handler that are
        // released below.
        Stop();
        ReleaseGroups(relationships, [this](auto* object) { Release(object); });
        factory->ReleaseProtocolHandler(crossObject, 0);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        ProxyTest::TearDown();
    }

    void Start(std::u16string_view config = u"") {
        // The configuration must be loaded before Initialize, which reads the timer settings.
        LoadConfig(config);
        ASSERT_TRUE(CreateProxy());
        ASSERT_TRUE(proxy->Initialize(&host, &relationships));
    }
    ISNSPlaymateProvider* Group(int16_t id) { return relationships.GetProviderByGroupId(static_cast<uint16_t>(id)); }
    // A member of the group, ranked for game type 1 when rank is above 0.
    ISNSPlaymate* Member(int16_t group, uint32_t uin, int16_t rank = 0) {
        // Adds the player and a rank but leaves the group's ranked total alone; tests that look up
        // ranks set it through SetGroupValue.
        EXPECT_TRUE(Group(group)->AddPlaymate(uin));
        ISNSPlaymate* playmate = collection->FindPlaymate(uin);
        if (rank > 0) playmate->SetRankValue(static_cast<uint16_t>(group), 1, rank);
        return playmate;
    }
    // Counts what the shared handler took. Tests that use the refusing handler read its own
    // counter instead.
    size_t Sent() const { return cross->Requests().size(); }
    std::vector<uint8_t> LastBytes() const {
        return cross->LastRequest() ? cross->LastRequest()->bytes : std::vector<uint8_t>{};
    }
    // Plays a complete answer, so the oldest request is settled whatever the record says. The rank
    // is not stored in the playmate; a test that needs it there sets it itself.
    void AnswerRank(uint32_t uin, int16_t group, int16_t rank, uint16_t gameType = 1) {
        const CrossSvrRankRecord record = RankRecord(uin, static_cast<uint16_t>(group), rank, {{gameType, 100}});
        // The record is captured by value, so the callback does not depend on the local variable.
        cross->Answer([record](ISNSQueryCrossSvrProtocolHandlerEvent& sink) {
            sink.OnQueryAnswerBegin();
            sink.OnRankRecord(&record);
            sink.OnQueryAnswerEnd();
        });
        // Advancing by 0 adds no time, so neither the poll nor a 60 second timeout comes due here.
        network.Clock().Advance(0);
    }
    void TimeOutOldest() {
        ASSERT_TRUE(cross->TimeOut());
        network.Clock().Advance(0);
    }

    std::vector<std::string> log;
    relationship_test::FakeSession session{log};
    relationship_test::FakeHost host{log, &session};
    NiceMock<MockIdentoManager> idento;
    IProtocolHandlerFactory* factory = nullptr;
    IObject* crossObject = nullptr;
    wendrop::CQueryCrossSvrHandler* cross = nullptr;
    FakeRelationships relationships;
    ISNSPlaymateCollection* collection = nullptr;
    FakeCrossSvrHandler refusing;
};

TEST_F(CrossQueryProxyTest, EveryKindGoesOutAsItsExactRecordWithTimeOut60Seconds) {
    Start();
    // Without the own player in group -2, GetMyRank would return 0 and send nothing.
    Member(kTellu, kOwnUin);
    ISNSPlaymateProvider* friends = Group(1);
    for (uint32_t i = 0; i < 30; ++i) Member(1, 20001 + i, static_cast<int16_t>(i + 1));  // ranks 1..30
    friends->SetGroupValue(1, 100);
    struct Case {
        const char* what;
        std::function<void()> act;
        Expected expected;
    };
    // The range case asks for rank 31 just past the local 30: the end is 30 + 30 = 60, below the
    // total of 100, and ranks 4 to 60 are 57. Group -2 adds 0x20 to the rank masks, giving 0x3f
    // and 0x21. The group mask 0xb is 0x1, 0x2 and 0x8 together.
    const Case cases[] = {
        {"poll", [&] { network.Clock().Advance(300000); }, {0x1, {}, {{3, 0x1c, 0, 0}}, 0, {}, 1}},
        {"online count", [&] { EXPECT_TRUE(proxy->QueryOnlineCount(2)); }, {0x2, {}, {{3, 0x1c, 0, 0}}, 0, {}, 2}},
        {"own rank",
         [&] { EXPECT_EQ(proxy->GetMyRank(kTellu, 7), -1); },
         {0x100, {7}, {{0, 0x3f, 1, 3}, {1, 0x3f, 1, 30}}, 0, {}, 3}},
        {"rank range",
         [&] { EXPECT_EQ(proxy->GetPlaymateByRank(1, 1, 31), nullptr); },
         {0x1, {1}, {{0, 0x1f, 1, 3}, {0, 0x1f, 4, 57}}, 0, {}, 4}},
        {"rank values", [&] { EXPECT_TRUE(proxy->QueryRank(4, 2)); }, {0x8, {2}, {{2, 0x1, 0, 0}}, 0, {}, 5}},
        {"rank values of messenger friends",
         [&] { EXPECT_TRUE(proxy->QueryRank(kTellu, 2)); },
         {0x100, {2}, {{2, 0x21, 0, 0}}, 0, {}, 5}},
        {"all online", [&] { EXPECT_TRUE(proxy->QueryAllOnlineStatus()); }, {0xb, {}, {{3, 0x1e, 0, 0}}, 0, {}, 6}},
    };
    // The cases share one proxy and run in order; none but the first moves the clock, so no poll
    // slips in between.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = Sent();
        c.act();
        // Exactly one request per action, so the bytes compared next belong to it.
        ASSERT_EQ(Sent(), before + 1);
        EXPECT_EQ(LastBytes(), c.expected.Bytes());
        EXPECT_EQ(cross->LastRequest()->timeoutMilliseconds, 60000u);
    }
}

TEST_F(CrossQueryProxyTest, MasksThatAskForBaseInformationAlsoAskForTheFaceUnlessTheFaceSystemIsOff) {
    struct Case {
        const char* what;
        bool withManager;
        bool faceSystem;
        uint32_t expectedUinMask;    // sent for 0x2
        uint32_t expectedSelector0;  // sent for 0x1e
        uint32_t expectedSelector1;  // sent for 0x1c
        uint32_t ownUin;
    };
    // The face bit is 0x200 and joins masks that contain 0x2: 0x2 becomes 0x202 and 0x1e becomes
    // 0x21e, while 0x1c lacks that bit and stays. A missing manager counts as the face system
    // being on, with 0 as own number. That case must come last because it unregisters the manager.
    const Case cases[] = {
        {"face system on", true, true, 0x202, 0x21e, 0x1c, kOwnUin},
        {"face system off", true, false, 0x2, 0x1e, 0x1c, kOwnUin},
        {"no own-player manager", false, false, 0x202, 0x21e, 0x1c, 0},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ON_CALL(idento, IsFaceSystemEnabled()).WillByDefault(Return(c.faceSystem));
        if (!c.withManager) Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        CrossSvrQueryRequest request;
        request.Set<CrossSvrQueryRequest::UinInfoMask>(0x2);
        // Two selectors are counted although three slots are filled, which shows that the loop
        // stops at the count.
        request.Set<CrossSvrQueryRequest::SelectorCount>(2);
        CrossSvrQuerySelector s0;
        s0.Set<CrossSvrQuerySelector::InfoMask>(0x1e);
        CrossSvrQuerySelector s1;
        s1.Set<CrossSvrQuerySelector::InfoMask>(0x1c);
        CrossSvrQuerySelector beyondCount;  // past the count: never touched
        beyondCount.Set<CrossSvrQuerySelector::InfoMask>(0x2);
        SetCrossSvrSelector(request, 0, s0);
        SetCrossSvrSelector(request, 1, s1);
        SetCrossSvrSelector(request, 2, beyondCount);
        ASSERT_TRUE(proxy->SendCrossQuery(&request));
        CrossSvrQueryRequest sent;
        const std::vector<uint8_t> bytes = LastBytes();
        // Checked before the copy below, which would otherwise write past the record if the sizes
        // differed.
        ASSERT_EQ(bytes.size(), sent.size());
        std::copy(bytes.begin(), bytes.end(), sent.bytes.begin());
        EXPECT_EQ(sent.Get<CrossSvrQueryRequest::UinInfoMask>(), c.expectedUinMask);
        EXPECT_EQ(GetCrossSvrSelector(sent, 0).Get<CrossSvrQuerySelector::InfoMask>(), c.expectedSelector0);
        EXPECT_EQ(GetCrossSvrSelector(sent, 1).Get<CrossSvrQuerySelector::InfoMask>(), c.expectedSelector1);
        EXPECT_EQ(GetCrossSvrSelector(sent, 2).Get<CrossSvrQuerySelector::InfoMask>(), 0x2u);
        EXPECT_EQ(sent.Get<CrossSvrQueryRequest::OwnUin>(), c.ownUin);
    }
    EXPECT_FALSE(proxy->SendCrossQuery(nullptr));
}

TEST_F(CrossQueryProxyTest, GroupsWithoutAMaskBitAreNotAskedAbout) {
    Start();
    // The own player has to be a member of group 3; otherwise GetMyRank would stop at 0 before it
    // reaches the mask check.
    Member(3, kOwnUin);
    EXPECT_FALSE(proxy->QueryOnlineCount(3));
    EXPECT_FALSE(proxy->QueryOnlineCount(0));
    // The player is found in the recent group, but it cannot be asked about: "in flight" for ever.
    EXPECT_EQ(proxy->GetMyRank(3, 1), -1);
    EXPECT_EQ(proxy->GetMyRank(2, 1), 0);  // not in the group
    EXPECT_EQ(Sent(), 0u);
    EXPECT_TRUE(Logged(u"我不再分组：2内"));
}

TEST_F(CrossQueryProxyTest, ThePollRunsEveryIntervalOnTheTimerTheConfigurationNames) {
    struct Case {
        const char16_t* config;
        uint32_t period;
        bool oldTimer;
    };
    // The last case holds two values that are not used as written: an interval of 0 falls back to
    // 300 seconds, and a timer setting of 2 is not 1, so the new timer runs.
    const Case cases[] = {
        {u"", 300000, false},
        {u"[SNSSystem]\nOnlineStatusInterval=5\n", 5000, false},
        {u"[SNSSystem]\nOnlineStatusInterval=5\nCrossQueryUseOldTimer=1\n", 5000, true},
        {u"[SNSSystem]\nOnlineStatusInterval=0\nCrossQueryUseOldTimer=2\n", 300000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config, c.config + std::char_traits<char16_t>::length(c.config)));
        Start(c.config);
        // The handler outlives the proxies of the single cases, so the counts are taken relative
        // to this value.
        const size_t before = Sent();
        // One millisecond short of the period nothing may be sent; the next one brings the first
        // poll, and another full period shows that the timer repeats.
        network.Clock().Advance(c.period - 1);
        EXPECT_EQ(Sent(), before);
        network.Clock().Advance(1);
        EXPECT_EQ(Sent(), before + 1);
        network.Clock().Advance(c.period);
        EXPECT_EQ(Sent(), before + 2);
        EXPECT_EQ(Logged(u"OldTimer"), c.oldTimer);
        Stop();
        network.Clock().Advance(c.period * 2);
        EXPECT_EQ(Sent(), before + 2);   // the timer went with Finalize
        network.Clock().Advance(60000);  // the requests time out by themselves
        // Settings and log lines must not reach the next case: the OldTimer line of the third
        // would make the check of the fourth fail.
        Hall().Config().Clear();
        fennow2::ClearLines();
    }
}

TEST_F(CrossQueryProxyTest, AllOnlineStatusIsAskedOnceUnlessTheSendFails) {
    host.shared[u"QUILLET_QUERY_CROSS_SVR_PROTOCOL"] = &refusing;
    Start();
    // The handler refuses at first, so this call must not mark the question as asked. The second
    // call sends, the third returns true without sending, which makes two sends for three calls.
    EXPECT_FALSE(proxy->QueryAllOnlineStatus());
    refusing.accept = true;
    EXPECT_TRUE(proxy->QueryAllOnlineStatus());
    EXPECT_TRUE(proxy->QueryAllOnlineStatus());
    EXPECT_EQ(refusing.sends, 2);
    Stop();
    host.shared[u"QUILLET_QUERY_CROSS_SVR_PROTOCOL"] = nullptr;
    // Set up without Start, because Start asserts that Initialize succeeds and here it has to
    // return false.
    proxy = Create<CSNSCrossQueryProxy>(kSNSCrossQueryProxyClassId);
    EXPECT_FALSE(proxy->Initialize(&host, &relationships));  // no handler: nothing goes out
    EXPECT_FALSE(proxy->QueryAllOnlineStatus());
    EXPECT_FALSE(proxy->QueryRank(1, 1));
}

TEST_F(CrossQueryProxyTest, AFailedSendLeavesNoRankPending) {
    host.shared[u"QUILLET_QUERY_CROSS_SVR_PROTOCOL"] = &refusing;
    Start();
    Member(1, kOwnUin);
    // A total of 100 makes rank 40 valid; otherwise the call would be rejected before it tries to
    // send.
    Group(1)->SetGroupValue(1, 100);
    EXPECT_EQ(proxy->GetMyRank(1, 1), -1);
    EXPECT_EQ(proxy->GetPlaymateByRank(1, 1, 40), nullptr);
    EXPECT_TRUE(proxy->PendingOwnRanksForTesting().empty());
    EXPECT_TRUE(proxy->PendingRanksForTesting().empty());
    // Both calls did reach the handler, so the empty lists come from the refusal and not from an
    // earlier exit.
    EXPECT_EQ(refusing.sends, 2);
}

TEST_F(CrossQueryProxyTest, TheOwnRankIsAskedOnceAndTheAnswerEndsTheWait) {
    Start();
    ISNSPlaymate* own = Member(1, kOwnUin);
    EXPECT_EQ(proxy->GetMyRank(1, 1), -1);
    EXPECT_EQ(proxy->GetMyRank(1, 1), -1);
    EXPECT_EQ(Sent(), 1u);
    // Group 1 in the upper 16 bits and game type 1 in the lower give 0x10001.
    EXPECT_EQ(proxy->PendingOwnRanksForTesting(), std::vector<uint32_t>{0x10001});
    AnswerRank(20001, 1, 5);  // another player's rank ends nothing
    EXPECT_EQ(proxy->PendingOwnRanksForTesting().size(), 1u);
    AnswerRank(kOwnUin, 1, 7);
    EXPECT_TRUE(proxy->PendingOwnRanksForTesting().empty());
    own->SetRankValue(1, 1, 7);  // as the cross query stores it
    // The answer has cleared the pending key, so the rank is now read from the playmate and no
    // second request goes out.
    EXPECT_EQ(proxy->GetMyRank(1, 1), 7);
    EXPECT_EQ(Sent(), 1u);
}

TEST_F(CrossQueryProxyTest, RanksByPositionFollowTheTopThirtyAndRangeRules) {
    Start();
    ISNSPlaymateProvider* friends = Group(1);
    // The number and the rank rise together, so player 20009 holds rank 9.
    for (uint32_t i = 0; i < 27; ++i) Member(1, 20004 + i, static_cast<int16_t>(i + 4));  // ranks 4..30
    ISNSPlaymate* rank9 = collection->FindPlaymate(20009);
    friends->SetGroupValue(1, 45);

    EXPECT_EQ(proxy->GetPlaymateByRank(1, 1, 9), rank9);
    EXPECT_EQ(proxy->GetPlaymateByRank(1, 1, 2), nullptr);   // top thirty: never asked for
    EXPECT_EQ(proxy->GetPlaymateByRank(1, 1, 46), nullptr);  // past the ranked count
    EXPECT_EQ(proxy->GetPlaymateByRank(1, 1, 0), nullptr);
    EXPECT_EQ(Sent(), 0u);

    // Rank 31 past H = 30: ranks L..H+30, cut to the count 45; 31..45 are queued.
    EXPECT_EQ(proxy->GetPlaymateByRank(1, 1, 31), nullptr);
    ASSERT_EQ(Sent(), 1u);
    // The end 30 + 30 = 60 is cut to the total of 45, and ranks 4 to 45 are 42. The selector for
    // ranks 1 to 3 goes along with it.
    EXPECT_EQ(LastBytes(), (Expected{0x1, {1}, {{0, 0x1f, 1, 3}, {0, 0x1f, 4, 42}}, 0, {}, 4}.Bytes()));
    std::vector<uint64_t> queued;
    // The request starts at rank 4, but ranks up to 30 are not queued, which leaves 15 keys in
    // ascending order.
    for (int16_t r = 31; r <= 45; ++r) queued.push_back(CSNSCrossQueryProxy::RankKey(1, 1, r));
    EXPECT_EQ(proxy->PendingRanksForTesting(), queued);
    EXPECT_EQ(proxy->GetPlaymateByRank(1, 1, 40), nullptr);  // pending: nothing more goes out
    EXPECT_EQ(Sent(), 1u);

    // Player 20100 is not a member of the group; the key is matched by group, game type and rank
    // alone. One of the 15 keys goes and 14 stay.
    AnswerRank(20100, 1, 31);
    EXPECT_EQ(proxy->PendingRanksForTesting().front(), CSNSCrossQueryProxy::RankKey(1, 1, 32));
    EXPECT_EQ(proxy->PendingRanksForTesting().size(), 14u);
}

TEST_F(CrossQueryProxyTest, ARankBelowTheLocalRangeAsksFromThirtyBelowIt) {
    Start();
    for (uint32_t i = 0; i < 11; ++i) Member(1, 20040 + i, static_cast<int16_t>(i + 40));  // ranks 40..50
    Group(1)->SetGroupValue(1, 80);
    EXPECT_EQ(proxy->GetPlaymateByRank(1, 1, 45), collection->FindPlaymate(20045));
    // Rank 35 lies below the local 40 to 50, so the request starts at 40 - 30 = 10 and ends at 50,
    // which makes 41 ranks.
    EXPECT_EQ(proxy->GetPlaymateByRank(1, 1, 35), nullptr);
    EXPECT_EQ(LastBytes(), (Expected{0x1, {1}, {{0, 0x1f, 1, 3}, {0, 0x1f, 10, 41}}, 0, {}, 4}.Bytes()));
    // Of the ranks 10 to 50 asked for, 31 to 50 are queued.
    EXPECT_EQ(proxy->PendingRanksForTesting().front(), CSNSCrossQueryProxy::RankKey(1, 1, 31));
    EXPECT_EQ(proxy->PendingRanksForTesting().back(), CSNSCrossQueryProxy::RankKey(1, 1, 50));
}

TEST_F(CrossQueryProxyTest, ATimedOutQueryGivesUpItsRanksSoTheyCanBeAskedAgain) {
    Start();
    Member(1, kOwnUin);
    for (uint32_t i = 0; i < 27; ++i) Member(1, 20004 + i, static_cast<int16_t>(i + 4));
    Group(1)->SetGroupValue(1, 100);
    Group(1)->SetGroupValue(2, 100);

    EXPECT_EQ(proxy->GetPlaymateByRank(1, 1, 31), nullptr);  // request 1: ranks 31..60 of type 1
    EXPECT_EQ(proxy->GetMyRank(1, 2), -1);                   // request 2: own rank of type 2
    EXPECT_TRUE(proxy->QueryRank(1, 1));                     // request 3: nothing pending
    ASSERT_EQ(Sent(), 3u);
    // Ranks 31 to 60 are the 30 keys of request 1; the own rank is kept in the other list.
    EXPECT_EQ(proxy->PendingRanksForTesting().size(), 30u);

    TimeOutOldest();  // request 1 is lost
    EXPECT_TRUE(proxy->PendingRanksForTesting().empty());
    // The timeout takes back the keys of request 1 alone. 0x10002 is group 1 with game type 2 and
    // still waits for request 2.
    EXPECT_EQ(proxy->PendingOwnRanksForTesting(), std::vector<uint32_t>{0x10002});
    EXPECT_EQ(proxy->GetPlaymateByRank(1, 1, 31), nullptr);  // request 4: asked again
    EXPECT_EQ(Sent(), 4u);

    // Rank 33 was asked for by request 4, yet this record clears it, since pending keys are
    // matched by value and not by request.
    AnswerRank(20100, 1, 33);  // answers request 2 (without the own rank)
    TimeOutOldest();           // request 3 is lost: it carried no ranks
    // Losing request 3 withdraws nothing: the count is 30 less the rank 33 answered just before.
    EXPECT_EQ(proxy->PendingRanksForTesting().size(), 29u);
    EXPECT_EQ(proxy->PendingOwnRanksForTesting(), std::vector<uint32_t>{0x10002});
    // Rank 33 is still listed in the entry of request 4 but no longer pending, so the timeout
    // passes over it and removes the other 29.
    TimeOutOldest();  // request 4 is lost
    EXPECT_TRUE(proxy->PendingRanksForTesting().empty());
}

TEST_F(CrossQueryProxyTest, RankRecordsWithoutARankOrWithHostileCountsChangeNothing) {
    Start();
    Member(1, kOwnUin);
    EXPECT_EQ(proxy->GetMyRank(1, 1), -1);
    // Each record names the own player and group 1 but must be ignored for one reason: rank 0, an
    // entry count of 11, a count of -5, or no entries at all.
    for (const CrossSvrRankRecord& record :
         {RankRecord(kOwnUin, 1, 0, {{1, 5}}), RankRecord(kOwnUin, 1, 3, {{1, 5}}, 11),
          RankRecord(kOwnUin, 1, 3, {{1, 5}}, -5), RankRecord(kOwnUin, 1, 3, {}, 0)}) {
        // Push delivers the record alone, without the begin and end of an answer, so the own-rank
        // request stays in flight through all four rounds.
        cross->Push([record](ISNSQueryCrossSvrProtocolHandlerEvent& sink) { sink.OnRankRecord(&record); });
        network.Clock().Advance(0);
        EXPECT_EQ(proxy->PendingOwnRanksForTesting().size(), 1u);
    }
    // Succeeds because the request was still waiting: the pushed records have not settled it.
    TimeOutOldest();
}

}  // namespace
