#include "social/status/StatusWire.h"

#include <gtest/gtest.h>
#include <vector>

#include "social/status/testing/PresenceTestSupport.h"

namespace {

using presence_test::Bytes;

TEST(StatusWireTest, StatusPushCountIsCutToTheTableAndToTheEntriesDelivered) {
    struct Case {
        size_t size;
        int16_t count;
        int16_t expected;
    } cases[] = {
        {8, 0, 0},     {8, 3, 0},        {20, 1, 1},   {20, 2, 1}, {128, 10, 10},
        {128, 11, 10}, {300, 30000, 10}, {128, -5, 0}, {43, 3, 2},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> push =
            Bytes(c.size).At<uint32_t>(0, 77).At<uint16_t>(4, 0x4004).At<int16_t>(6, c.count).data;
        bool cut = false;
        const std::optional<StatusRecord> record = status::ReadStatusPush(push.data(), push.size(), &cut);
        ASSERT_TRUE(record) << c.size;
        EXPECT_EQ(cut, c.expected != c.count) << c.size << " " << c.count;
        EXPECT_EQ(record->Get<StatusRecord::Count>(), c.expected) << c.size << " " << c.count;
        EXPECT_EQ(record->Get<StatusRecord::Uin>(), 77u);
        EXPECT_EQ(status::StatusPushWord(*record), 0x4004u | static_cast<uint32_t>(c.expected) << 16);
    }
    const std::vector<uint8_t> shortPush(7, 0xFF);
    EXPECT_FALSE(status::ReadStatusPush(shortPush.data(), shortPush.size()));
    EXPECT_FALSE(status::ReadStatusPush(nullptr, 128));
}

TEST(StatusWireTest, SetFlagAnswerNeedsItsOperationByte) {
    const std::vector<uint8_t> answer =
        Bytes(17).At<uint32_t>(8, 5).At<uint32_t>(12, 0xFFFFFFFE).At<uint8_t>(16, 3).data;
    const auto read = status::ReadSetFlagAnswer(answer.data(), answer.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->uin, 5u);
    EXPECT_EQ(read->flagWord, 0xFFFFFFFEu);
    EXPECT_EQ(read->operation, 3);
    EXPECT_FALSE(status::ReadSetFlagAnswer(answer.data(), 16));
    EXPECT_FALSE(status::ReadSetFlagAnswer(nullptr, 17));
}

TEST(StatusWireTest, ReportEntriesAreCutToTheCountTheTableAndTheBytes) {
    struct Case {
        int16_t count;
        size_t entriesHeld;
        size_t expected;
    } cases[] = {{0, 2, 0}, {-1, 2, 0}, {1, 2, 1}, {2, 2, 2}, {30000, 2, 2}, {30000, 1001, 1000}};
    for (const Case& c : cases) {
        std::vector<uint8_t> push = Bytes(12 + c.entriesHeld * 176 + 100).At<int16_t>(8, c.count).data;
        for (size_t i = 0; i < c.entriesHeld; ++i) Bytes::Put(push, 12 + i * 176, static_cast<uint32_t>(i + 1));
        bool cut = false;
        const std::vector<PlaymateInfo> entries = status::ReadReportEntries(push.data(), push.size(), &cut);
        ASSERT_EQ(entries.size(), c.expected) << c.count << " " << c.entriesHeld;
        EXPECT_EQ(cut, c.count > 0 && entries.size() != static_cast<size_t>(c.count)) << c.count;
        for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].Get<PlaymateInfo::Uin>(), i + 1);
    }
    EXPECT_TRUE(status::ReadReportEntries(nullptr, 100000).empty());
}

}  // namespace
