/*
 * Checks that a read drains the queue, that a null text adds nothing, and that old lines give way
 * to new ones.
 */
#include "platform/kernel32/DebugOutput.h"

#include <gtest/gtest.h>

namespace {

TEST(DebugOutput, TestsTakeWhatWasWrittenOnce) {
    // The queue outlives a test, so earlier leftovers are drained first.
    win::TakeDebugOutput();
    win::OutputDebugStringW(u"first");
    win::OutputDebugStringW(nullptr);
    win::OutputDebugStringW(u"中文\n");
    EXPECT_EQ(win::TakeDebugOutput(), (std::vector<std::u16string>{u"first", u"中文\n"}));
    EXPECT_TRUE(win::TakeDebugOutput().empty());
}

TEST(DebugOutput, KeepsOnlyTheNewestLinesWhenNobodyReads) {
    win::TakeDebugOutput();
    // 5000 writes against a limit of 4096 drop the first 904.
    for (int i = 0; i < 5000; ++i) win::OutputDebugStringW(i == 4999 ? u"last" : u"line");
    const std::vector<std::u16string> lines = win::TakeDebugOutput();
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(lines.size(), 5000u);
    EXPECT_EQ(lines.back(), u"last");
}

}  // namespace
