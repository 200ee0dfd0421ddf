#include "ownplayer/sysmsglist/SystemMessageListDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Decoder = SystemMessageListDecoder;

void PutText(std::vector<uint8_t>& bytes, size_t offset, const std::u16string& text) {
    std::memcpy(bytes.data() + offset, text.data(), text.size() * 2);
}
template <class T>
void Put(std::vector<uint8_t>& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// A list of `records` records claiming `count`; record r has type 10 + r and `items` items.
std::vector<uint8_t> List(int16_t count, size_t records, int16_t items) {
    std::vector<uint8_t> bytes(Decoder::kFirstRecord + records * Decoder::kRecordSize, 0);
    Put(bytes, 0, count);
    for (size_t r = 0; r < records; ++r) {
        const size_t rec = Decoder::kFirstRecord + r * Decoder::kRecordSize;
        Put<int16_t>(bytes, rec + 0, 1001);
        Put<int16_t>(bytes, rec + 2, -7);
        Put<uint32_t>(bytes, rec + 4, 500 + static_cast<uint32_t>(r));
        Put<uint32_t>(bytes, rec + 8, 10 + static_cast<uint32_t>(r));
        Put<uint32_t>(bytes, rec + 12, 0xAAAA0001u);
        Put<uint32_t>(bytes, rec + 16, 0xAAAA0002u);
        Put<uint32_t>(bytes, rec + 20, 3);
        PutText(bytes, rec + 24, u"Title");
        PutText(bytes, rec + 536, u"Body");
        Put<uint32_t>(bytes, rec + 1048, 4);
        Put<int32_t>(bytes, rec + 1052, -1);
        Put<int16_t>(bytes, rec + 1056, items);
        for (size_t i = 0; i < 6; ++i) {
            const size_t item = rec + Decoder::kItemsOffset + i * Decoder::kItemSize;
            Put<int32_t>(bytes, item, static_cast<int32_t>(i) + 1);
            PutText(bytes, item + 4, u"a" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
            PutText(bytes, item + 516, u"b" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
        }
    }
    return bytes;
}

std::vector<SystemMessageInfo> DecodeAll(const std::vector<uint8_t>& bytes, Decoder::Result* result = nullptr) {
    std::vector<SystemMessageInfo> out;
    const Decoder::Result r =
        Decoder::Decode(bytes.data(), bytes.size(), [&](const SystemMessageInfo& m) { out.push_back(m); });
    if (result) *result = r;
    return out;
}

TEST(SystemMessageListDecoderTest, EveryFieldLandsInItsPlace) {
    const std::vector<SystemMessageInfo> got = DecodeAll(List(1, 1, 2));
    ASSERT_EQ(got.size(), 1u);
    const SystemMessageInfo& m = got[0];
    EXPECT_EQ(m.shParam1, 1001);
    EXPECT_EQ(m.shParam2, -7);
    EXPECT_EQ(m.nInfoID, 500u);
    EXPECT_EQ(m.nType, 10u);
    EXPECT_EQ(m.nReserved1, 0xAAAA0001u);
    EXPECT_EQ(m.nReserved2, 0xAAAA0002u);
    EXPECT_EQ(m.nSubType, 3u);
    EXPECT_EQ(std::u16string(m.szTitle), u"Title");
    EXPECT_EQ(std::u16string(m.szContent), u"Body");
    EXPECT_EQ(m.nStyle, 4u);
    EXPECT_EQ(m.nParam, -1);
    EXPECT_EQ(m.shItemCount, 2);
    EXPECT_EQ(m.items[1].nKind, 2);
    EXPECT_EQ(m.items[1].strText1, u"a1");
    EXPECT_EQ(m.items[1].strText2, u"b1");
    // Items past the count stay empty.
    EXPECT_EQ(m.items[2].nKind, 0);
    EXPECT_TRUE(m.items[2].strText1.empty());
    EXPECT_EQ(m.pRawRecord, nullptr);
}

TEST(SystemMessageListDecoderTest, CountsOfListAndItemsAgainstTheBytes) {
    struct Case {
        int16_t count; size_t records; int16_t items; Decoder::Status status; size_t delivered; int16_t itemsSeen;
    };
    const Case cases[] = {
        {2, 2, 9, Decoder::Status::Delivered, 2, 6},     // item count above six: six items
        {1, 1, 0, Decoder::Status::Delivered, 1, 0},
        {1, 1, -1, Decoder::Status::Delivered, 1, 0},
        {0, 1, 1, Decoder::Status::Delivered, 0, 0},
        {-1, 1, 1, Decoder::Status::Delivered, 0, 0},
        {3, 2, 1, Decoder::Status::TooShort, 0, 0},      // claims more than the bytes hold
        {32767, 1, 1, Decoder::Status::TooShort, 0, 0},
        {1, 0, 1, Decoder::Status::TooShort, 0, 0},
    };
    for (const Case& c : cases) {
        Decoder::Result result;
        const std::vector<SystemMessageInfo> got = DecodeAll(List(c.count, c.records, c.items), &result);
        EXPECT_EQ(result.status, c.status) << c.count << " " << c.items;
        ASSERT_EQ(got.size(), c.delivered) << c.count << " " << c.items;
        EXPECT_EQ(result.delivered, c.delivered);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].nType, 10u + i) << "records keep their order";
            EXPECT_EQ(got[i].shItemCount, c.itemsSeen);
        }
        if (c.itemsSeen == 6) {
            EXPECT_EQ(got[0].items[5].nKind, 6);
            EXPECT_EQ(got[0].items[5].strText2, u"b5");
        }
    }
}

TEST(SystemMessageListDecoderTest, HostileLengthsAndUnterminatedTextsStayInBounds) {
    Decoder::Result result;
    EXPECT_EQ(Decoder::Decode(nullptr, 100, nullptr).status, Decoder::Status::NullList);
    const uint8_t one = 1;
    EXPECT_EQ(Decoder::Decode(&one, 1, nullptr).status, Decoder::Status::TooShort);
    // A record cut by one byte refuses the list.
    std::vector<uint8_t> cut = List(1, 1, 6);
    cut.pop_back();
    EXPECT_TRUE(DecodeAll(cut, &result).empty());
    EXPECT_EQ(result.status, Decoder::Status::TooShort);
    // Trailing bytes after the records are ignored.
    std::vector<uint8_t> longer = List(1, 1, 1);
    longer.resize(longer.size() + 13, 0xFF);
    EXPECT_EQ(DecodeAll(longer).size(), 1u);

    // Texts filling their whole field without a terminator are cut to 255 units and terminated.
    std::vector<uint8_t> full = List(1, 1, 6);
    const size_t rec = Decoder::kFirstRecord;
    PutText(full, rec + 24, std::u16string(256, u'T'));
    PutText(full, rec + 536, std::u16string(256, u'C'));
    const size_t lastItem = rec + Decoder::kItemsOffset + 5 * Decoder::kItemSize;
    PutText(full, lastItem + 4, std::u16string(256, u'x'));
    PutText(full, lastItem + 516, std::u16string(256, u'y'));
    const std::vector<SystemMessageInfo> got = DecodeAll(full);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(std::u16string(got[0].szTitle), std::u16string(255, u'T'));
    EXPECT_EQ(std::u16string(got[0].szContent), std::u16string(255, u'C'));
    EXPECT_EQ(got[0].items[5].strText1, std::u16string(255, u'x'));
    EXPECT_EQ(got[0].items[5].strText2, std::u16string(255, u'y'));
}

}  // namespace
