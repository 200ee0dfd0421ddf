#include "ownplayer/cleaner/CEscapeRateCleaner.h"

#include <cstring>

#include "ownplayer/cleaner/testing/CleanerTestSupport.h"

namespace cleanertest {
namespace {

constexpr uint32_t kItemId = CEscapeRateCleaner::kCleanerItemId;

// An item-info answer with its entry counts; entryCount overrides the count field.
std::vector<uint8_t> ItemInfoAnswerBytes(int32_t result, uint32_t itemId, const std::vector<uint64_t>& counts,
                                         int32_t entryCount = -1000) {
    std::vector<uint8_t> bytes(168 + counts.size() * 24, 0);
    std::memcpy(bytes.data() + 132, &result, 4);
    std::memcpy(bytes.data() + 144, &itemId, 4);
    const int16_t n = static_cast<int16_t>(entryCount == -1000 ? static_cast<int32_t>(counts.size()) : entryCount);
    std::memcpy(bytes.data() + 148, &n, 2);
    for (size_t i = 0; i < counts.size(); ++i) std::memcpy(bytes.data() + 168 + i * 24, &counts[i], 8);
    return bytes;
}

class EscapeRateCleanerTest : public CleanerTest {
protected:
    void SetUp() override {
        CleanerTest::SetUp();
        RegisterModuleClass<CEscapeRateCleaner>(kEscapeRateCleanerClassId);
        missions.SetEnabled(1);
        zones.SetZone(kGameId, &room);
        cleaner = Create<CEscapeRateCleaner>(kEscapeRateCleanerClassId);
        ASSERT_NE(cleaner, nullptr);
        ASSERT_TRUE(cleaner->Initialize());
        cleaner->SetContext(kGameId, 11, 12);
    }
    void TearDown() override {
        Release(cleaner);
        CleanerTest::TearDown();
    }
    void AnswerQuery(const std::vector<uint8_t>& bytes) { AnswerWith(wendrop::kQueryItemInfoClassId, bytes); }
    void AnswerUse(int32_t result) { AnswerWith(wendrop::kUseEscapeRateCleanerItemClassId, Bytes({result})); }
    size_t Queries() { return RequestCount(wendrop::kQueryItemInfoClassId); }
    size_t Uses() { return RequestCount(wendrop::kUseEscapeRateCleanerItemClassId); }
    // The texts of the information boxes (not the questions), oldest first.
    std::vector<std::u16string> Messages() {
        std::vector<std::u16string> texts;
        for (const auto& box : skenna::Boxes())
            if (!box.confirm) texts.push_back(box.text);
        return texts;
    }

    CEscapeRateCleaner* cleaner = nullptr;
};

TEST_F(EscapeRateCleanerTest, QueryConfirmUseSuccess) {
    EXPECT_EQ(cleaner->UseEscapeRateCleaner(kGameId, 9, 1), 1);
    ASSERT_EQ(Queries(), 1u);
    const auto* request = Handler(wendrop::kQueryItemInfoClassId)->LastRequest();
    EXPECT_EQ(request->timeoutMilliseconds, 60000u);
    std::vector<uint8_t> expected(544, 0);
    const uint32_t words[4] = {kUin, 0, 1, kItemId};
    std::memcpy(expected.data() + 132, words, sizeof words);
    EXPECT_EQ(request->bytes, expected);
    EXPECT_TRUE(sns.Host().Has(dynamic_cast<IQuilletProtocolHandler*>(handlers[wendrop::kQueryItemInfoClassId])));

    // Busy: refused with 617, nothing more sent.
    EXPECT_EQ(cleaner->UseEscapeRateCleaner(kGameId, 9, 1), 0);
    EXPECT_EQ(Queries(), 1u);
    EXPECT_EQ(Messages(), std::vector<std::u16string>{T(617)});

    clock->Advance(3000);
    AnswerQuery(ItemInfoAnswerBytes(0, kItemId, {2, 3}));
    const skenna::BoxRecord* question = skenna::LastBox();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->confirm);
    EXPECT_EQ(question->text, T(612, u"5"));
    EXPECT_EQ(question->caption, T(37297));
    EXPECT_EQ(question->owner, room.window);
    ASSERT_EQ(Uses(), 1u);
    const auto* use = Handler(wendrop::kUseEscapeRateCleanerItemClassId)->LastRequest();
    EXPECT_EQ(use->arguments, (std::vector<uint64_t>{kUin, kGameId, 1}));
    EXPECT_EQ(use->timeoutMilliseconds, 60000u);
    EXPECT_TRUE(cleaner->IsBusy());

    // The query guard was stopped by the answer; the use guard runs from the use.
    clock->Advance(5999);
    AnswerUse(0);
    EXPECT_FALSE(cleaner->IsBusy());
    clock->Advance(20000);
    const skenna::BoxRecord* last = skenna::LastBox();
    EXPECT_EQ(last->text, T(613));
    EXPECT_EQ(last->caption, T(37298));
    EXPECT_EQ(last->icon, MB_ICONINFORMATION);
    EXPECT_EQ(Messages(), (std::vector<std::u16string>{T(617), T(613)}));
}

TEST_F(EscapeRateCleanerTest, NoEscapeRateAndFailedUse) {
    EXPECT_EQ(cleaner->UseEscapeRateCleaner(kGameId, 9, 0), 0);
    EXPECT_EQ(Queries(), 0u);
    cleaner->UseEscapeRateCleaner(kGameId, 9, 1);
    AnswerQuery(ItemInfoAnswerBytes(0, kItemId, {1}));
    AnswerUse(4);
    EXPECT_FALSE(cleaner->IsBusy());
    EXPECT_EQ(Messages(), (std::vector<std::u16string>{T(610), T(614)}));
}

TEST_F(EscapeRateCleanerTest, QueryGuardEndsTheRequestAt6000AndALateAnswerIsStillHandled) {
    cleaner->UseEscapeRateCleaner(kGameId, 9, 1);
    clock->Advance(5999);
    EXPECT_TRUE(cleaner->IsBusy());
    EXPECT_TRUE(Messages().empty());
    clock->Advance(1);
    EXPECT_FALSE(cleaner->IsBusy());
    EXPECT_EQ(Messages(), std::vector<std::u16string>{T(616)});
    EXPECT_TRUE(Logged(u"Request QueryItemInfo Timeout!"));

    AnswerQuery(ItemInfoAnswerBytes(0, kItemId, {1}));
    EXPECT_EQ(Uses(), 1u);
    // The use guard ends the use the same way.
    clock->Advance(6000);
    EXPECT_FALSE(cleaner->IsBusy());
    EXPECT_EQ(Messages(), (std::vector<std::u16string>{T(616), T(616)}));
    EXPECT_TRUE(Logged(u"Use EscapeRateCleaner Item Timeout!"));
}

TEST_F(EscapeRateCleanerTest, AnswerForAnotherItemIsIgnoredUntilTheGuardEndsIt) {
    cleaner->UseEscapeRateCleaner(kGameId, 9, 1);
    AnswerQuery(ItemInfoAnswerBytes(0, 42, {3}));
    EXPECT_TRUE(cleaner->IsBusy());
    EXPECT_EQ(skenna::Boxes().size(), 0u);
    clock->Advance(6000);
    EXPECT_EQ(Messages(), std::vector<std::u16string>{T(616)});
}

TEST_F(EscapeRateCleanerTest, FailedQueryEndsSilentlyWithoutALaterTimeOut) {
    cleaner->UseEscapeRateCleaner(kGameId, 9, 1);
    AnswerQuery(ItemInfoAnswerBytes(7, kItemId, {3}));
    EXPECT_FALSE(cleaner->IsBusy());
    clock->Advance(60000);
    EXPECT_TRUE(skenna::Boxes().empty());
}

TEST_F(EscapeRateCleanerTest, UseHandlerThatCannotBeMadeEndsTheRequestWith614) {
    wendrop::FailNextCreations(wendrop::kWendropModule, wendrop::kUseEscapeRateCleanerItemClassId, 1);
    cleaner->UseEscapeRateCleaner(kGameId, 9, 1);
    AnswerQuery(ItemInfoAnswerBytes(0, kItemId, {1}));
    EXPECT_FALSE(cleaner->IsBusy());
    EXPECT_EQ(Messages(), std::vector<std::u16string>{T(614)});
    EXPECT_TRUE(Logged(u"创建使用逃跑率从清零道具协议失败"));
    // The next request is not refused as busy.
    EXPECT_EQ(cleaner->UseEscapeRateCleaner(kGameId, 9, 1), 1);
    EXPECT_EQ(Queries(), 2u);
}

TEST_F(EscapeRateCleanerTest, QueryHandlerThatCannotBeMadeSendsNothing) {
    wendrop::FailNextCreations(wendrop::kWendropModule, wendrop::kQueryItemInfoClassId, 1);
    EXPECT_EQ(cleaner->UseEscapeRateCleaner(kGameId, 9, 1), 0);
    EXPECT_FALSE(cleaner->IsBusy());
    EXPECT_TRUE(Logged(u"创建查询道具信息协议失败"));
    clock->Advance(6000);
    EXPECT_TRUE(skenna::Boxes().empty());
}

TEST_F(EscapeRateCleanerTest, DeclinedConfirmationSendsNothing) {
    skenna::SetConfirmAnswer(0);
    cleaner->UseEscapeRateCleaner(kGameId, 9, 1);
    AnswerQuery(ItemInfoAnswerBytes(0, kItemId, {1}));
    EXPECT_FALSE(cleaner->IsBusy());
    EXPECT_EQ(Uses(), 0u);
}

TEST_F(EscapeRateCleanerTest, NoItemsOpensTheExchangeShopOrShows611) {
    cleaner->UseEscapeRateCleaner(kGameId, 9, 1);
    AnswerQuery(ItemInfoAnswerBytes(0, kItemId, {}));
    EXPECT_FALSE(cleaner->IsBusy());
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].command, u"lumora://openexchangeshop:para=showid^1100001013");
    EXPECT_EQ(Commands()[0].a, 1u);

    missions.SetEnabled(0);
    cleaner->UseEscapeRateCleaner(kGameId, 9, 1);
    // A negative entry count counts as none.
    AnswerQuery(ItemInfoAnswerBytes(0, kItemId, {}, -3));
    EXPECT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Messages(), std::vector<std::u16string>{T(611)});
}

TEST_F(EscapeRateCleanerTest, AnswersThatDoNotHoldTheirEntriesAreRefused) {
    cleaner->UseEscapeRateCleaner(kGameId, 9, 1);
    // Too short for the head: ignored, the guard ends the request.
    AnswerQuery(std::vector<uint8_t>(149, 0));
    EXPECT_TRUE(cleaner->IsBusy());
    // Claims three entries but carries one: refused, no question.
    AnswerQuery(ItemInfoAnswerBytes(0, kItemId, {5}, 3));
    EXPECT_FALSE(cleaner->IsBusy());
    EXPECT_TRUE(skenna::Boxes().empty());
    EXPECT_EQ(Uses(), 0u);
    // A short use answer is ignored as well.
    cleaner->UseEscapeRateCleaner(kGameId, 9, 1);
    AnswerQuery(ItemInfoAnswerBytes(0, kItemId, {5}));
    AnswerWith(wendrop::kUseEscapeRateCleanerItemClassId, {1, 2});
    EXPECT_TRUE(cleaner->IsBusy());
}

// The server's 64-bit counts add up without wrapping; a total past the largest signed 64-bit
// number is a bad answer: logged, dropped, nothing offered.
TEST_F(EscapeRateCleanerTest, ItemCountsAddUpWithoutWrappingAndTooLargeATotalOffersNothing) {
    constexpr uint64_t kTop = UINT64_MAX;
    constexpr uint64_t kHalf = uint64_t{1} << 63;
    constexpr uint64_t kLargest = kHalf - 1;
    struct Case {
        std::vector<uint64_t> counts;
        const char16_t* offered;  // the total in the question, or null for none
    };
    const Case cases[] = {
        {{2, 3}, u"5"},
        {{0}, u"0"},
        {{kLargest}, u"9223372036854775807"},
        {{kLargest - 1, 1}, u"9223372036854775807"},
        {{kLargest, 1}, nullptr},
        {{kHalf, kHalf}, nullptr},  // wrapped to 0
        {{kTop}, nullptr},          // shown as -1
        {{kTop, 1}, nullptr},       // wrapped to 0
        {{kTop, kTop, kTop}, nullptr},
    };
    skenna::SetConfirmAnswer(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.counts));
        skenna::ClearBoxes();
        fennow2::ClearLines();
        ASSERT_EQ(cleaner->UseEscapeRateCleaner(kGameId, 9, 1), 1);
        AnswerQuery(ItemInfoAnswerBytes(0, kItemId, c.counts));
        EXPECT_FALSE(cleaner->IsBusy());
        if (c.offered) {
            ASSERT_EQ(skenna::Boxes().size(), 1u);
            EXPECT_EQ(skenna::Boxes()[0].text, T(612, c.offered));
        } else {
            EXPECT_TRUE(skenna::Boxes().empty());
            EXPECT_TRUE(Logged(u"add up past the largest count"));
        }
        EXPECT_TRUE(Commands().empty());
    }
    EXPECT_EQ(Uses(), 0u);
}

TEST_F(EscapeRateCleanerTest, WithoutARoomWindowNothingIsShownAndTheRequestEnds) {
    cleaner->IsSameContext(kGameId, 11, 12);
    EXPECT_EQ(cleaner->Context(0), CEscapeRateCleaner::kUnknown);
    EXPECT_EQ(cleaner->Context(1), CEscapeRateCleaner::kUnknown);
    EXPECT_EQ(cleaner->Context(2), 12u);
    cleaner->UseEscapeRateCleaner(kGameId, 9, 1);
    AnswerQuery(ItemInfoAnswerBytes(0, kItemId, {2}));
    EXPECT_FALSE(cleaner->IsBusy());
    EXPECT_TRUE(skenna::Boxes().empty());
    EXPECT_EQ(Uses(), 0u);

    // A zone without a window is no window either.
    cleaner->SetContext(kGameId, 1, 2);
    zones.SetZone(kGameId, nullptr);
    cleaner->UseEscapeRateCleaner(kGameId, 9, 0);
    EXPECT_TRUE(skenna::Boxes().empty());
}

TEST_F(EscapeRateCleanerTest, IsSameContextNeedsAllThreeToMatch) {
    cleaner->IsSameContext(kGameId, 11, 13);
    EXPECT_EQ(cleaner->Context(0), kGameId);
    EXPECT_EQ(cleaner->Context(1), 11u);
}

TEST_F(EscapeRateCleanerTest, IsEnabledReadsTheStore) {
    EXPECT_EQ(cleaner->IsEnabled(), 0);
    LoadConfig(u"[EscapeRateCleaner]\nEnable=1\n");
    EXPECT_EQ(cleaner->IsEnabled(), 1);
    Hall().Objects().UnregisterGlobalObject(0x30001);
    EXPECT_EQ(cleaner->IsEnabled(), 0);
}

TEST_F(EscapeRateCleanerTest, DestructionTakesTheHandlersOffTheSocialHost) {
    cleaner->UseEscapeRateCleaner(kGameId, 9, 1);
    AnswerQuery(ItemInfoAnswerBytes(0, kItemId, {1}));
    EXPECT_EQ(sns.Host().HandlerCount(), 2u);
    Release(cleaner);
    cleaner = nullptr;
    EXPECT_EQ(sns.Host().HandlerCount(), 0u);
    EXPECT_EQ(tessaly2::LiveTimerCount(), 0u);
}

}  // namespace
}  // namespace cleanertest
