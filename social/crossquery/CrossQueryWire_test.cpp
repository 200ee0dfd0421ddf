#include "social/crossquery/CrossQueryWire.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace crossquery;

std::vector<uint8_t> Push(int16_t entries, size_t heldEntries, int16_t pairs, size_t heldPairs) {
    const size_t faceEnd = kReportFacePairsOffset + heldPairs * kReportFacePairSize;
    std::vector<uint8_t> push(
        pairs == 0 && heldPairs == 0 ? kReportEntriesOffset + heldEntries * PlaymateInfo::kSize : faceEnd, 0);
    std::memcpy(push.data() + kReportCountOffset, &entries, 2);
    for (size_t i = 0; i < heldEntries; ++i) {
        const uint32_t uin = 1000 + static_cast<uint32_t>(i);
        std::memcpy(push.data() + kReportEntriesOffset + i * PlaymateInfo::kSize, &uin, 4);
    }
    if (push.size() > kReportFaceCountOffset) std::memcpy(push.data() + kReportFaceCountOffset, &pairs, 2);
    return push;
}

TEST(CrossQueryWireTest, AReportPushIsReadToTheEndOfItsTablesAndNoFurther) {
    // A full push of 1000 entries ends where the face count would begin: no pairs.
    const std::vector<uint8_t> full = Push(1000, 1000, 0, 0);
    ASSERT_EQ(full.size(), kReportFaceCountOffset);
    auto read = ReadReportPush(full.data(), full.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->entries.size(), 1000u);
    EXPECT_EQ(read->entries.back().Get<PlaymateInfo::Uin>(), 1999u);
    EXPECT_TRUE(read->faces.empty());

    const std::vector<uint8_t> pairs = Push(1, 1, 1000, 1000);
    read = ReadReportPush(pairs.data(), pairs.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->faces.size(), 1000u);

    ReportFault fault = ReportFault::kNone;
    const std::vector<uint8_t> tooManyPairs = Push(1, 1, 1001, 1001);
    EXPECT_FALSE(ReadReportPush(tooManyPairs.data(), tooManyPairs.size(), &fault));
    EXPECT_EQ(fault, ReportFault::kFaceCount);
    EXPECT_FALSE(ReadReportPush(full.data(), full.size() - 1, &fault));
    EXPECT_EQ(fault, ReportFault::kEntryCount);
    EXPECT_FALSE(ReadReportPush(nullptr, 176016, &fault));
    EXPECT_EQ(fault, ReportFault::kShort);
}

}  // namespace
