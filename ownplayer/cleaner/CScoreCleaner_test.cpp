#include "ownplayer/cleaner/CScoreCleaner.h"

#include "ownplayer/cleaner/testing/CleanerTestSupport.h"
#include "ownplayer/interfaces/IEscapeRateCleaner.h"
#include "platform/testkit/SlotOf.h"

namespace cleanertest {
namespace {

using ::testing::_;
using ::testing::Return;

// What the cleaner fired, as plain values.
struct RecordingSink final : IScoreCleanerEvent {
    // Row layouts, in the order the callbacks push them: free queries are result and count; free
    // uses are result, Word1 and count; item uses are result, uin, game id, Word3 and item count.
    std::vector<std::vector<int32_t>> freeQueries, freeUses, itemUses;
    std::vector<int32_t> itemCounts;
    int32_t IsValid() override { return 1; }
    // The fields are copied out at once, because the cleaner passes a pointer to a record local to
    // its own function.
    void OnResponseQueryFreeScoreCleaner(const FreeScoreCleanerQueryAnswer* a) override {
        freeQueries.push_back(
            {a->Get<FreeScoreCleanerQueryAnswer::Result>(), a->Get<FreeScoreCleanerQueryAnswer::FreeCount>()});
    }
    void OnResponseUseFreeScoreCleaner(const FreeScoreCleanerUseAnswer* a) override {
        freeUses.push_back({a->Get<FreeScoreCleanerUseAnswer::Result>(), a->Get<FreeScoreCleanerUseAnswer::Word1>(),
                            a->Get<FreeScoreCleanerUseAnswer::FreeCount>()});
    }
    void OnResponseUseScoreCleanerItem(const ScoreCleanerItemUseAnswer* a) override {
        itemUses.push_back({a->Get<ScoreCleanerItemUseAnswer::Result>(),
                            static_cast<int32_t>(a->Get<ScoreCleanerItemUseAnswer::Uin>()),
                            a->Get<ScoreCleanerItemUseAnswer::GameId>(), a->Get<ScoreCleanerItemUseAnswer::Word3>(),
                            a->Get<ScoreCleanerItemUseAnswer::ItemCount>()});
    }
    void OnItemQueryResponse(int32_t count) override { itemCounts.push_back(count); }
};

class ScoreCleanerTest : public CleanerTest {
protected:
    void SetUp() override {
        CleanerTest::SetUp();
        // The class must be registered before Start can create it by its id.
        RegisterModuleClass<CScoreCleaner>(kScoreCleanerClassId);
    }
    void TearDown() override {
        if (cleaner) {
            // The sink is a member of the fixture, so it is detached before the cleaner is
            // released, and both happen before the base class takes the services down.
            dynamic_cast<IEventProducer*>(cleaner)->RemoveEventSink(&sink);
            Release(cleaner);
        }
        CleanerTest::TearDown();
    }
    // The sink is attached before Initialize, so that an event fired during start-up would be
    // recorded too. The member pointer is overwritten, so a cleaner still held must be released
    // first.
    CScoreCleaner* Start(uint32_t uin = kUin) {
        cleaner = Create<CScoreCleaner>(kScoreCleanerClassId);
        EXPECT_NE(cleaner, nullptr);
        dynamic_cast<IEventProducer*>(cleaner)->AddEventSink(&sink, 0);
        EXPECT_TRUE(cleaner->Initialize(uin));
        return cleaner;
    }
    // Plays the server's answer to the free count query: two values, the result and then the
    // count. It needs a cleaner started with a nonzero uin, as no query handler is made otherwise.
    void AnswerFreeQuery(int32_t result, int32_t count) {
        AnswerWith(wendrop::kQueryFreeScoreCleanerClassId, Bytes({result, count}));
    }
    std::vector<vantor::VipMsgBoxRecord> VipBoxes() { return vantor::VipMsgBoxes(); }

    CScoreCleaner* cleaner = nullptr;
    RecordingSink sink;
};

// Covers start-up and the three kinds of free count answer: failed, good and too short.
TEST_F(ScoreCleanerTest, InitializeAsksForItemsAndFreeCleaningsAndKeepsTheFreeCount) {
    Start();
    ASSERT_EQ(items.Queries().size(), 1u);
    EXPECT_EQ(items.Queries()[0].text, u"itemid=6");
    ASSERT_EQ(RequestCount(wendrop::kQueryFreeScoreCleanerClassId), 1u);
    const auto* request = Handler(wendrop::kQueryFreeScoreCleanerClassId)->LastRequest();
    EXPECT_EQ(request->arguments, std::vector<uint64_t>{kUin});
    EXPECT_EQ(request->timeoutMilliseconds, 60000u);
    // The handler must be inserted into the social host and not merely created; Handler in the
    // cleaner does both on first use.
    EXPECT_TRUE(
        sns.Host().Has(dynamic_cast<IQuilletProtocolHandler*>(handlers[wendrop::kQueryFreeScoreCleanerClassId])));

    // A failed answer is told but leaves the count unknown.
    AnswerFreeQuery(5, 9);
    EXPECT_EQ(cleaner->IsFreeQueried(), 0);
    AnswerFreeQuery(0, 3);
    EXPECT_EQ(cleaner->IsFreeQueried(), 1);
    EXPECT_EQ(cleaner->GetFreeCount(), 3);
    // Both complete answers reach the listeners, the failed one included, although only the second
    // one set the count.
    EXPECT_EQ(sink.freeQueries, (std::vector<std::vector<int32_t>>{{5, 9}, {0, 3}}));
    // A short answer is refused without touching what was kept.
    AnswerWith(wendrop::kQueryFreeScoreCleanerClassId, Bytes({0}));
    EXPECT_EQ(cleaner->GetFreeCount(), 3);
    EXPECT_EQ(sink.freeQueries.size(), 2u);
}

// With uin 0 both uses return before the score check, so a negative score brings up no question
// and not even the give-up event.
TEST_F(ScoreCleanerTest, WithoutUinNoFreeQueryAndNoUse) {
    Start(0);
    EXPECT_EQ(RequestCount(wendrop::kQueryFreeScoreCleanerClassId), 0u);
    cleaner->UseFreeScoreCleaner(kGameId, 1, -10);
    cleaner->UseScoreCleanerItem(kGameId, 1, -10);
    EXPECT_TRUE(VipBoxes().empty());
    EXPECT_TRUE(sink.freeUses.empty());
    EXPECT_TRUE(sink.itemUses.empty());
}

TEST_F(ScoreCleanerTest, ItemQueryAnswerCountsOnlyForItsOwnRequestWithItems) {
    Start();
    // The answer itself lists just item ids; the 4 expected further down is read from this item
    // object.
    items.Item(6).ChangeCount(4);
    const auto query = items.Queries()[0];
    // Neither answer may count: the first has a foreign cookie, the second has the right cookie
    // but an empty list.
    items.Answer(query, 0, {6}, query.cookie + 1);  // another request
    items.Answer(query, 0, {}, query.cookie);       // no items
    EXPECT_EQ(cleaner->IsItemCountKnown(), 0);
    EXPECT_TRUE(sink.itemCounts.empty());

    items.Answer(query, 0, {6}, query.cookie);
    EXPECT_EQ(cleaner->IsItemCountKnown(), 1);
    EXPECT_EQ(cleaner->GetItemCount(), 4);
    // The request is forgotten: a repeat changes nothing; the item's own change is heard.
    items.Answer(query, 0, {6}, query.cookie);
    items.Item(6).ChangeCount(2);
    EXPECT_EQ(cleaner->GetItemCount(), 2);
    // Two entries show that the repeated answer fired nothing: 4 comes from the first accepted
    // answer and 2 from the item's own change.
    EXPECT_EQ(sink.itemCounts, (std::vector<int32_t>{4, 2}));
}

// Runs CleanScore over combinations of counts and target, and tells the chosen way from what was
// sent or bought.
TEST_F(ScoreCleanerTest, CleanScoreTriesFreeThenItemThenPurchase) {
    struct Case {
        const char* name;
        bool freeKnown;
        int32_t freeCount;
        bool itemKnown;
        int32_t itemCount;
        uint32_t target;
        const char* expected;  // "free", "item", "buy" or "none"
    };
    // The counts of 1 and 0 sit on the border of the >= 1 tests, and -1 shows that a negative free
    // count is treated like none. The last three rows each break one precondition while the rest
    // would allow a use.
    const Case cases[] = {
        {"free and items", true, 2, true, 5, kRoomWindow, "free"},
        {"one free cleaning", true, 1, true, 0, kRoomWindow, "free"},
        {"items only", true, 0, true, 5, kRoomWindow, "item"},
        {"nothing held", true, 0, true, 0, kRoomWindow, "buy"},
        {"negative free count", true, -1, true, 0, kRoomWindow, "buy"},
        {"free count unknown", false, 0, true, 5, kRoomWindow, "none"},
        {"item count unknown", true, 2, false, 0, kRoomWindow, "none"},
        {"no target", true, 2, true, 5, 0, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // An unknown count is made by leaving the answer out, so it differs from a known 0.
        if (c.freeKnown) AnswerFreeQuery(0, c.freeCount);
        if (c.itemKnown) cleaner->SetItemCount(c.itemCount);
        cleaner->SetTarget(c.target);
        // Accepts the question in the free and item rounds; the purchase and the rounds that do
        // nothing open no box.
        vantor::QueueVipMsgBoxAnswer(kVipMsgBoxFirstButton);
        // The shop keeps its purchases from earlier rounds, so a new one is seen by comparing with
        // the number before the call.
        const size_t purchases = shop.Purchases().size();
        cleaner->CleanScore(kGameId, -30);
        const std::string done = RequestCount(wendrop::kUseFreeScoreCleanerClassId)   ? "free"
                                 : RequestCount(wendrop::kUseScoreCleanerItemClassId) ? "item"
                                 : shop.Purchases().size() > purchases                ? "buy"
                                                                                      : "none";
        EXPECT_EQ(done, c.expected);
        if (done == "free" || done == "item") {
            const uint32_t id =
                done == "free" ? wendrop::kUseFreeScoreCleanerClassId : wendrop::kUseScoreCleanerItemClassId;
            // The 1 at the end is the number of cleanings, which CleanScore fixes at one per call.
            EXPECT_EQ(Handler(id)->LastRequest()->arguments, (std::vector<uint64_t>{kUin, kGameId, 1}));
            EXPECT_EQ(Handler(id)->LastRequest()->timeoutMilliseconds, 60000u);
        }
        // Each round has its own cleaner, so it is detached and released here, and the pointer is
        // cleared so that TearDown does not release it again. Handlers and boxes are emptied to
        // keep this round's requests out of the next one's result.
        dynamic_cast<IEventProducer*>(cleaner)->RemoveEventSink(&sink);
        Release(cleaner);
        cleaner = nullptr;
        handlers.clear();
        vantor::ClearVipMsgBoxes();
    }
}

// Covers the two ways of giving up, a score that is not negative and a declined question, for both
// kinds of use.
TEST_F(ScoreCleanerTest, GivingUpFiresTheCleanersOwnRecords) {
    EXPECT_CALL(vip, GetCloseAllLuxury()).WillRepeatedly(Return(0));
    Start();
    AnswerFreeQuery(0, 2);
    cleaner->SetItemCount(3);

    // Not negative: a tip (text 468, one button), no question, nothing sent.
    cleaner->UseFreeScoreCleaner(kGameId, 1, 0);
    // Negative, but the player declines.
    vantor::QueueVipMsgBoxAnswer(kVipMsgBoxSecondButton);
    cleaner->UseFreeScoreCleaner(kGameId, 1, -4);
    cleaner->UseScoreCleanerItem(kGameId, 1, 12);
    vantor::QueueVipMsgBoxAnswer(kVipMsgBoxClosed);
    cleaner->UseScoreCleanerItem(kGameId, 1, -4);

    // Each row is result 1, the untouched Word1 as 0 and the free count of 2 from the earlier
    // answer: giving up costs nothing. The item rows likewise keep the count of 3.
    EXPECT_EQ(sink.freeUses, (std::vector<std::vector<int32_t>>{{1, 0, 2}, {1, 0, 2}}));
    EXPECT_EQ(sink.itemUses, (std::vector<std::vector<int32_t>>{{1, int32_t(kUin), int32_t(kGameId), 0, 3},
                                                                {1, int32_t(kUin), int32_t(kGameId), 0, 3}}));
    EXPECT_EQ(RequestCount(wendrop::kUseFreeScoreCleanerClassId), 0u);
    EXPECT_EQ(RequestCount(wendrop::kUseScoreCleanerItemClassId), 0u);
    const auto boxes = VipBoxes();
    // Two tips and two questions in the order of the calls: boxes 0 and 2 are the tips, 1 and 3
    // the questions.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].setup.message, T(468));
    EXPECT_EQ(boxes[0].setup.kind, 2);
    // The tip is of the one-button kind but still carries both offer texts, because ShowCleanerTip
    // passes them for every kind.
    EXPECT_EQ(boxes[0].setup.firstButton, T(38056));
    EXPECT_EQ(boxes[0].setup.secondButton, T(452));
    EXPECT_EQ(boxes[1].setup.message, T(465));
    EXPECT_EQ(boxes[1].setup.kind, 3);
    EXPECT_EQ(boxes[1].setup.firstButton, T(53249));
    EXPECT_EQ(boxes[1].setup.secondButton, T(53250));
    EXPECT_EQ(boxes[3].setup.message, T(466));
}

// Follows three uses from the question to the server's answer, with a failed free use, a
// successful item use and a failed item use.
TEST_F(ScoreCleanerTest, UseAnswersUpdateCountsShowTheOutcomeAndTellTheItem) {
    Start();
    AnswerFreeQuery(0, 2);
    const auto query = items.Queries()[0];
    items.Item(6).ChangeCount(5);
    // This answer makes the cleaner watch the item object; without it there would be no object to
    // tell about the new count later on.
    items.Answer(query, 0, {6}, query.cookie);

    vantor::QueueVipMsgBoxAnswer(kVipMsgBoxFirstButton);
    cleaner->UseFreeScoreCleaner(kGameId, 1, -8);
    // The failed use still replaces the known count of 2 with the 1 in the answer.
    AnswerWith(wendrop::kUseFreeScoreCleanerClassId, Bytes({3, 0, 1}));  // failed, one left
    EXPECT_EQ(cleaner->GetFreeCount(), 1);
    EXPECT_EQ(VipBoxes().back().setup.message, T(57977));
    EXPECT_EQ(VipBoxes().back().setup.kind, 4);

    vantor::QueueVipMsgBoxAnswer(kVipMsgBoxFirstButton);
    cleaner->UseScoreCleanerItem(kGameId, 1, -8);
    AnswerWith(wendrop::kUseScoreCleanerItemClassId, Bytes({0, int32_t(kUin), int32_t(kGameId), 0, 4}));
    EXPECT_EQ(cleaner->GetItemCount(), 4);
    // The pair is what SetCount received: the new count of 4 and a second argument of 0.
    EXPECT_EQ(items.Item(6).Told(), (std::vector<std::pair<int32_t, uint32_t>>{{4, 0}}));
    EXPECT_EQ(VipBoxes().back().setup.message, T(467));

    // A failed item use updates the count from the answer but tells the item nothing.
    vantor::QueueVipMsgBoxAnswer(kVipMsgBoxFirstButton);
    cleaner->UseScoreCleanerItem(kGameId, 1, -8);
    AnswerWith(wendrop::kUseScoreCleanerItemClassId, Bytes({2, int32_t(kUin), int32_t(kGameId), 0, 3}));
    EXPECT_EQ(cleaner->GetItemCount(), 3);
    EXPECT_EQ(items.Item(6).Told().size(), 1u);
    EXPECT_EQ(VipBoxes().back().setup.message, T(468));
    EXPECT_EQ(VipBoxes().back().setup.kind, 2);
    EXPECT_EQ(sink.itemUses.size(), 2u);
    // One handler per kind, reused.
    EXPECT_EQ(RequestCount(wendrop::kUseScoreCleanerItemClassId), 2u);
}

// SetItemCount makes a count known without any item object, so a successful use has nobody to tell
// and just lowers the member from 2 to 1.
TEST_F(ScoreCleanerTest, ItemUseWithoutAnItemObjectOnlyKeepsTheCount) {
    Start();
    cleaner->SetItemCount(2);
    vantor::QueueVipMsgBoxAnswer(kVipMsgBoxFirstButton);
    cleaner->UseScoreCleanerItem(kGameId, 1, -1);
    AnswerWith(wendrop::kUseScoreCleanerItemClassId, Bytes({0, int32_t(kUin), int32_t(kGameId), 0, 1}));
    EXPECT_EQ(cleaner->GetItemCount(), 1);
    EXPECT_TRUE(items.Item(6).Told().empty());
}

TEST_F(ScoreCleanerTest, VipBoxCarriesTheHallServicesAndTheLuxuryOffer) {
    // WillOnce also checks that the setting is read a single time: the boxes rely on the value
    // kept by Initialize.
    EXPECT_CALL(vip, GetCloseAllLuxury()).WillOnce(Return(0));
    Start();
    cleaner->SetTargetFrom(&room);
    vantor::QueueVipMsgBoxAnswer(kVipMsgBoxFirstButton);
    EXPECT_TRUE(cleaner->ShowVipMsgBox(u"question", 3));
    EXPECT_FALSE(cleaner->ShowVipMsgBox(u"question", 2));
    // Neither an empty nor a null text opens a box, which is why two boxes are expected after four
    // calls.
    EXPECT_FALSE(cleaner->ShowVipMsgBox(u"", 3));
    EXPECT_FALSE(cleaner->ShowVipMsgBox(nullptr, 3));
    const auto boxes = VipBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    const VipMsgBoxSetup& setup = boxes[0].setup;
    EXPECT_EQ(setup.layoutPath, u"C:\\Lumora\\UI\\VipMsgBox.kiv");
    EXPECT_EQ(setup.hotKeys, &hotKeys);
    EXPECT_EQ(setup.executor, static_cast<ICommandExecutor*>(&Hall().Commands()));
    // The parent went through a 32-bit target and back, and must still be the room's window.
    EXPECT_EQ(setup.parent, room.window);
    EXPECT_EQ(setup.title, T(469));
    EXPECT_EQ(setup.linkAddress, u"https://vip/luxury");
    EXPECT_EQ(setup.message, u"question");
    EXPECT_EQ(boxes[0].modal, 1);
    EXPECT_TRUE(boxes[1].setup.secondButton.empty());  // kind 2: one button
}

// A close-all value of 1 turns the offers off. The tip is still shown, but without title and link,
// and its first button runs no command.
TEST_F(ScoreCleanerTest, LuxuryOffersClosedLeaveTheBoxPlainAndTheTipOpensNothing) {
    EXPECT_CALL(vip, GetCloseAllLuxury()).WillOnce(Return(1));
    EXPECT_CALL(vip, ExecuteCommand(_)).Times(0);
    Start();
    vantor::QueueVipMsgBoxAnswer(kVipMsgBoxFirstButton);
    cleaner->UseFreeScoreCleaner(kGameId, 1, 5);
    ASSERT_EQ(VipBoxes().size(), 1u);
    EXPECT_TRUE(VipBoxes()[0].setup.title.empty());
    EXPECT_TRUE(VipBoxes()[0].setup.linkAddress.empty());
    // No target was set, so the box has no parent window.
    EXPECT_EQ(VipBoxes()[0].setup.parent, nullptr);
}

TEST_F(ScoreCleanerTest, TipButtonsOpenThePurchasePopUpOrBuy) {
    // Here -1 stands for the values below zero, which allow the offers just as 0 does.
    EXPECT_CALL(vip, GetCloseAllLuxury()).WillOnce(Return(-1));
    std::u16string executed;
    EXPECT_CALL(vip, ExecuteCommand(_)).WillOnce([&](const char16_t* c) {
        executed = c;
        return 1;
    });
    Start();
    cleaner->SetTarget(kRoomWindow);
    vantor::QueueVipMsgBoxAnswer(kVipMsgBoxFirstButton);
    cleaner->UseFreeScoreCleaner(kGameId, 1, 5);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // of the command.
    EXPECT_EQ(executed.rfind(u"lumora://openembedwebdialog:Caption=", 0), 0u);
    EXPECT_NE(executed.find(u",Height=535,Width=500,URL= https://"), std::u16string::npos);
    EXPECT_NE(executed.find(u"qd_pop_15%2Fpay_pop_all.html%3Frefer%3DOXA.HALL.CLEAN.USETIPSBUTTON%26ADTAG%3D"
                            u"OXA.HALL.CLEAN.USETIPSBUTTON"),
              std::u16string::npos);

    vantor::QueueVipMsgBoxAnswer(kVipMsgBoxSecondButton);
    cleaner->UseFreeScoreCleaner(kGameId, 1, 5);
    ASSERT_EQ(shop.Purchases().size(), 1u);
    // The second button buys for the target set earlier, not for a window passed with the call.
    EXPECT_EQ(shop.Purchases()[0].from, kRoomWindow);
}

// Both hosts are configured but the command itself is not, so the default command is built around
// them. The login-jump host appears in the plain part of the address, the portal host in the
// encoded u1 value.
TEST_F(ScoreCleanerTest, DefaultTipCommandUsesTheConfiguredHosts) {
    LoadConfig(u"[URLSign]\nLoginJumpHost=jump.test\n[VipMainURL]\nPortalHost=vip.test\n");
    EXPECT_CALL(vip, GetCloseAllLuxury()).WillOnce(Return(0));
    std::u16string executed;
    EXPECT_CALL(vip, ExecuteCommand(_)).WillOnce([&](const char16_t* c) {
        executed = c;
        return 1;
    });
    Start();
    vantor::QueueVipMsgBoxAnswer(kVipMsgBoxFirstButton);
    // A score of 0 is not negative, which is the shortest way to the tip and its buttons.
    cleaner->UseScoreCleanerItem(kGameId, 1, 0);
    EXPECT_NE(executed.find(u"URL= https://jump.test/jump?clientuin=$UIN$&clientkey=$SIG$&"), std::u16string::npos);
    EXPECT_NE(executed.find(u"u1=https%3A%2F%2Fvip.test%2Fqd_pop_15"), std::u16string::npos);
}

// A command in the store replaces the default as a whole; no part of the built address is mixed
// into it.
TEST_F(ScoreCleanerTest, TipCommandComesFromTheStoreWhenSet) {
    LoadConfig(u"[QuellisVipOption]\nScoreCleanerDialogOpenVipUrl=lumora://custom\n");
    EXPECT_CALL(vip, GetCloseAllLuxury()).WillOnce(Return(0));
    std::u16string executed;
    EXPECT_CALL(vip, ExecuteCommand(_)).WillOnce([&](const char16_t* c) {
        executed = c;
        return 1;
    });
    Start();
    vantor::QueueVipMsgBoxAnswer(kVipMsgBoxFirstButton);
    cleaner->UseScoreCleanerItem(kGameId, 1, 0);
    EXPECT_EQ(executed, u"lumora://custom");
}

// Makes four purchases that differ in the window they come from and in the hall value service,
// then one attempt without a shop.
TEST_F(ScoreCleanerTest, PurchaseAsksTheShopForOneCleaner) {
    Start();
    hallValue.SetValue(7);
    EXPECT_EQ(cleaner->BuyScoreCleaner(33), 1);
    cleaner->BuyScoreCleanerFor(&room);
    // A missing view does not stop the purchase; it goes out with 0 as its window.
    cleaner->BuyScoreCleanerFor(nullptr);
    Hall().Objects().UnregisterGlobalObject(kHallValueGlobalId);
    cleaner->BuyScoreCleaner(0);
    ASSERT_EQ(shop.Purchases().size(), 4u);
    const auto& first = shop.Purchases()[0];
    EXPECT_EQ(first.itemId, 6u);
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(first.shopName, u"BuyItemFromSingleItemPanelShop");
    EXPECT_EQ(first.uin, kUin);
    EXPECT_EQ(first.from, 33u);
    EXPECT_EQ(first.hallValue, 7);
    EXPECT_EQ(shop.Purchases()[1].from, kRoomWindow);
    EXPECT_EQ(shop.Purchases()[2].from, 0u);
    EXPECT_EQ(shop.Purchases()[3].hallValue, 2);  // without the hall value service

    Hall().Objects().UnregisterGlobalObject(kItemShopGlobalId);
    // Without the shop the answer is 0 and nothing can be recorded, so the return value is the one
    // thing to check.
    EXPECT_EQ(cleaner->BuyScoreCleaner(1), 0);
}

// Checks the wording of the tip for each kind of member against what is known of the two counts.
TEST_F(ScoreCleanerTest, ButtonTipTable) {
    struct Case {
        const char* name;
        bool luxuryActive, superPlayer, base;
        int32_t freeCount;  // -100: not received
        int32_t itemCount;  // -100: not received
        std::u16string expected;
    };
    // In the last row 2 free cleanings and 4 items give two lines, joined by one break. With both
    // counts at 0 just the free line is left, with no break after it. The row without super player
    // status falls back to the base member's text, although 2 free cleanings are known.
    const Case cases[] = {
        {"no member, no count yet", false, true, false, -100, -100, T(520, T(517) + u"\n")},
        {"base member with items", false, true, true, -100, 3, T(519, T(518, u"3") + u"\n")},
        {"base member without items", false, true, true, -100, 0, T(519, u"")},
        {"luxury but not a super player", true, false, true, 2, 1, T(519, T(518, u"1") + u"\n")},
        {"luxury, nothing received", true, true, false, -100, -100, T(464) + u"\n" + T(517)},
        {"luxury, no free left", true, true, false, 0, 0, T(461)},
        {"luxury, free and items", true, true, false, 2, 4, T(460, u"2") + u"\n" + T(518, u"4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_CALL(vip, IsLuxuryVipActive()).WillRepeatedly(Return(c.luxuryActive));
        EXPECT_CALL(manager, IsLumoraSuperPlayer()).WillRepeatedly(Return(c.superPlayer));
        EXPECT_CALL(vip, IsBaseVipActive()).WillRepeatedly(Return(c.base));
        Start();
        // The value -100 means that the answer never came, which the tip words differently from a
        // count of 0.
        if (c.freeCount != -100) AnswerFreeQuery(0, c.freeCount);
        if (c.itemCount != -100) cleaner->SetItemCount(c.itemCount);
        char16_t buffer[256];
        const int32_t length = cleaner->GetScoreCleanerButtonTips(buffer, 256);
        EXPECT_EQ(std::u16string(buffer), c.expected);
        // The length leaves out the terminator, so it equals the size of the expected text.
        EXPECT_EQ(length, static_cast<int32_t>(c.expected.size()));
        dynamic_cast<IEventProducer*>(cleaner)->RemoveEventSink(&sink);
        Release(cleaner);
        cleaner = nullptr;
        handlers.clear();
    }
}

TEST_F(ScoreCleanerTest, ButtonTipRefusesNoBufferAndCutsToTheBuffer) {
    Start();
    // Filled with x so that a refused call can be seen to have written nothing.
    char16_t small[5] = {u'x', u'x', u'x', u'x', u'x'};
    EXPECT_EQ(cleaner->GetScoreCleanerButtonTips(nullptr, 5), 0);
    EXPECT_EQ(cleaner->GetScoreCleanerButtonTips(small, 0), 0);
    EXPECT_EQ(small[0], u'x');
    // Five units hold four characters and the terminator, so the tip for no member is cut to its
    // first four.
    EXPECT_EQ(cleaner->GetScoreCleanerButtonTips(small, 5), 4);
    EXPECT_EQ(std::u16string(small), u"T520");
}

// The two handlers are the free count query made by Start and the free use made here. Releasing
// the cleaner has to take both off the host, which lives on and would otherwise keep handlers of a
// destroyed object.
TEST_F(ScoreCleanerTest, DestructionTakesTheHandlersOffTheSocialHost) {
    Start();
    vantor::QueueVipMsgBoxAnswer(kVipMsgBoxFirstButton);
    cleaner->UseFreeScoreCleaner(kGameId, 1, -2);
    EXPECT_EQ(sns.Host().HandlerCount(), 2u);
    dynamic_cast<IEventProducer*>(cleaner)->RemoveEventSink(&sink);
    Release(cleaner);
    cleaner = nullptr;
    EXPECT_EQ(sns.Host().HandlerCount(), 0u);
}

// The room panels call both cleaners by slot: the numbered operations stay there.
TEST(CleanerSlots, OperationsSitAtTheSlotsTheHallNumbers) {
    // Slot numbers are read out of pointers to members, which works only where their layout is the
    // expected one, so other platforms skip the test.
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    using S = IScoreCleaner;
    // A few operations along the table are enough to notice a shift: adding, removing or moving a
    // virtual function before one of them changes its number.
    EXPECT_EQ(SlotOf(&S::Initialize), 5);
    EXPECT_EQ(SlotOf(&S::UseFreeScoreCleaner), 8);
    EXPECT_EQ(SlotOf(&S::BuyScoreCleanerFor), 11);
    EXPECT_EQ(SlotOf(&S::Forward18), 18);
    EXPECT_EQ(SlotOf(&S::CleanScore), 21);
    // The destructor follows at 22; here it fills two slots (complete and deleting), where the
    // hall's compiler gives it one, so what comes after sits one further: the register hook,
    // then the class's own purchase. Before the purchase this compiler also repeats the producer
    // part's operations, which the class overrides; the hall's compiler does not.
    constexpr std::ptrdiff_t kAfterDestructor = 22 + 2;
    // Slots count from 0, so the last producer operation's number plus one is how many slots that
    // part takes.
    const std::ptrdiff_t producerOperations = SlotOf(&IEventProducer::RemoveWeakEventSink) + 1;
    EXPECT_EQ(SlotOf(&S::OnRegister), kAfterDestructor);
    // The register hook sits at 24, so the purchase comes at 25 plus the repeated producer
    // operations.
    EXPECT_EQ(SlotOf(&CScoreCleaner::BuyScoreCleaner), kAfterDestructor + 1 + producerOperations);

    using E = IEscapeRateCleaner;
    // The second cleaner interface is called by slot as well, with its own numbering.
    EXPECT_EQ(SlotOf(&E::Initialize), 5);
    EXPECT_EQ(SlotOf(&E::UseEscapeRateCleaner), 7);
    EXPECT_EQ(SlotOf(&E::IsEnabled), 11);
    EXPECT_EQ(SlotOf(&E::OnRegister), 12 + 2);  // after the destructor, as above
}

}  // namespace
}  // namespace cleanertest
