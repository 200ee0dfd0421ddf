#include "ownplayer/familycache/FamilyAnswerDecoder.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/tessaly2/CDecodeHelper.h"
#include "platform/ulvent/Ulvent.h"

namespace {

struct Decoding {
    explicit Decoding(std::vector<std::vector<uint8_t>> items) : m_items(std::move(items)) {
        answer->itemCount = static_cast<int16_t>(m_items.size());
        for (size_t i = 0; i < m_items.size(); ++i)
            answer->items[i] = FamilyAnswerItem{static_cast<uint32_t>(m_items[i].size()), m_items[i].data()};
    }
    bool Run() { return familycache::DecodeFamilyAnswer(decoder, *answer, *out); }

    std::vector<std::vector<uint8_t>> m_items;
    std::unique_ptr<FamilyInfoAnswer> answer = std::make_unique<FamilyInfoAnswer>();
    std::unique_ptr<familycache::DecodedFamilyAnswer> out = std::make_unique<familycache::DecodedFamilyAnswer>();
    tessaly2::CDecodeHelper decoder;
};

TEST(FamilyAnswerDecoder, NameItemFieldsLandAtTheirOffsetsAndTheTailIsOptional) {
    ulvent::NameItem full;
    full.familyId = 77;
    full.wire2 = 2;
    full.wire3 = 3;
    full.wire4 = 4;
    full.name = std::u16string(200, u'x');   // longer than its field
    full.secondText = u"second";
    full.optional16 = 16;
    full.optional32 = 32;
    full.tribeFlag = 1;
    full.fund = 999;
    ulvent::NameItem shortItem = full;
    shortItem.withTail = false;
    Decoding decoding({ulvent::EncodeNameItem(full), ulvent::EncodeNameItem(shortItem), ulvent::EncodeItemHead(1500)});
    ASSERT_TRUE(decoding.Run());
    ASSERT_EQ(decoding.out->list.count, 2) << "unknown item types are skipped";
    const FamilyInfoRecord& a = decoding.out->list.records[0];
    EXPECT_EQ(a.Get<FamilyInfoRecord::FamilyId>(), 77u);
    EXPECT_EQ(a.Get<FamilyInfoRecord::Wire4>(), 4u);
    EXPECT_EQ(a.Get<FamilyInfoRecord::Wire3>(), 3u);
    EXPECT_EQ(a.GetText<FamilyInfoRecord::Name>(), std::u16string(127, u'x'));
    EXPECT_EQ(a.GetText<FamilyInfoRecord::SecondText>(), u"second");
    EXPECT_EQ(a.Get<FamilyInfoRecord::Optional32>(), 32u);
    EXPECT_EQ(a.Get<FamilyInfoRecord::TribeFlag>(), 1u);
    EXPECT_EQ(a.Get<FamilyInfoRecord::Fund>(), 999u);
    const FamilyInfoRecord& b = decoding.out->list.records[1];
    EXPECT_EQ(b.Get<FamilyInfoRecord::Optional16>(), 0u);
    EXPECT_EQ(b.Get<FamilyInfoRecord::Fund>(), 0u);
    EXPECT_FALSE(decoding.out->gotPositions);
}

TEST(FamilyAnswerDecoder, PositionCountsAreCheckedAgainstCapacityAndBytes) {
    std::vector<ulvent::PositionEntry> many;
    for (uint32_t i = 0; i < 120; ++i) many.push_back({i + 1, 0, u"P"});
    Decoding capped({ulvent::EncodePositionItem(many, 500)});
    ASSERT_TRUE(capped.Run());
    EXPECT_EQ(capped.out->positions.Get<FamilyPositionTable::Count>(), 100);
    EXPECT_EQ(capped.out->positions.PositionId(99), 100u);

    Decoding overclaimed({ulvent::EncodePositionItem({{1, 0, u"A"}, {2, 0, u"B"}}, 3)});
    EXPECT_FALSE(overclaimed.Run());

    Decoding badCount({ulvent::EncodeItemHead(1001)});
    badCount.answer->itemCount = -1;
    EXPECT_FALSE(badCount.Run());
    badCount.answer->itemCount = FamilyInfoAnswer::kItemCapacity + 1;
    EXPECT_FALSE(badCount.Run());
}

}  // namespace
