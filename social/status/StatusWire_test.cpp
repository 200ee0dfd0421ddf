/*
 * Feeds hand-built bytes to the three readers and checks both sides of each length limit. A status
 * push is repaired by lowering its count, whereas a short set-flag answer or a report with a false
 * count is refused whole.
 */
#include "social/status/StatusWire.h"

#include <gtest/gtest.h>
#include <vector>

#include "social/status/testing/PresenceTestSupport.h"

namespace {

using presence_test::Bytes;
using presence_test::ReportPush;

TEST(StatusWireTest, StatusPushCountIsCutToTheTableAndToTheEntriesDelivered) {
    // A full push is 8 + 10 * 12 = 128 bytes. With 43 bytes the third entry is incomplete, so
    // count 3 becomes 2; with 300 bytes the table's limit of 10 decides.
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
        // The word carries the lowered count, not the claimed one: 20 bytes claiming 2 entries
        // give 0x14004.
        EXPECT_EQ(status::StatusPushWord(*record), 0x4004u | static_cast<uint32_t>(c.expected) << 16);
    }
    // One byte short of the UIN, status word and count.
    const std::vector<uint8_t> shortPush(7, 0xFF);
    EXPECT_FALSE(status::ReadStatusPush(shortPush.data(), shortPush.size()));
    EXPECT_FALSE(status::ReadStatusPush(nullptr, 128));
}

TEST(StatusWireTest, SetFlagAnswerNeedsItsOperationByte) {
    // 17 bytes is the smallest answer that reaches the operation at offset 16; the same buffer
    // given as 16 is refused below.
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

// The presence objects read the report push as the cross query does: a count that does not fit
// refuses the whole push.
TEST(StatusWireTest, ReportEntriesComeWithTheirVipFacesOrNotAtAll) {
    PlaymateInfo vip;
    vip.Set<PlaymateInfo::Uin>(30003);
    vip.Set<PlaymateInfo::Flags>(1u << 23);
    vip.Set<PlaymateInfo::FaceCode>(5);
    const std::vector<uint8_t> push = ReportPush({vip}, {{30003, 812}});
    // The same push is read both ways, so only the switch can explain the difference between 812
    // and 5.
    for (bool facesOn : {true, false}) {
        const auto entries = status::ReadReportEntries(push.data(), push.size(), facesOn);
        ASSERT_TRUE(entries && entries->size() == 1) << facesOn;
        EXPECT_EQ((*entries)[0].Get<PlaymateInfo::FaceCode>(), facesOn ? 812 : 5);
    }
    crossquery::ReportFault fault = crossquery::ReportFault::kNone;
    const std::vector<uint8_t> hostile = ReportPush({vip}, {}, 30000);
    EXPECT_FALSE(status::ReadReportEntries(hostile.data(), hostile.size(), true, &fault));
    EXPECT_EQ(fault, crossquery::ReportFault::kEntryCount);
    // The large length must not lead to a read through the null pointer.
    EXPECT_FALSE(status::ReadReportEntries(nullptr, 100000, true));
}

}  // namespace
