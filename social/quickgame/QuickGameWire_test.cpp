#include "social/quickgame/QuickGameWire.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(QuickGameWireTest, TheAnswerTextLengthStopsAtItsTerminatorOrTheRecordsRoomForIt) {
    std::vector<uint8_t> bytes(QuickGameAnswerRecord::kSize, 0);
    QuickGameAnswer answer;
    ASSERT_TRUE(quickgame::ReadQuickGameAnswer(bytes.data(), bytes.size(), &answer));
    EXPECT_EQ(answer.Get<QuickGameAnswer::TextLength>(), 0);
    // No terminator anywhere in the text's room: the length is the room, nothing past it is read.
    for (size_t i = 176; i < 700; ++i) bytes[i] = 0x41;
    ASSERT_TRUE(quickgame::ReadQuickGameAnswer(bytes.data(), bytes.size(), &answer));
    EXPECT_EQ(answer.Get<QuickGameAnswer::TextLength>(), 256);  // the scene id after the text is not counted

    EXPECT_FALSE(quickgame::ReadQuickGameAnswer(bytes.data(), bytes.size() - 1, &answer));
    EXPECT_FALSE(quickgame::ReadQuickGameAnswer(nullptr, bytes.size(), &answer));
    EXPECT_FALSE(quickgame::ReadQuickGameAnswer(bytes.data(), bytes.size(), nullptr));
}

}  // namespace
