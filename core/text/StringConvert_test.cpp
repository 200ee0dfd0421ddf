#include "core/text/StringConvert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

TEST(StringConvert, WholeStringConversionsIntoBuffers) {
    char16_t wide[8];
    EXPECT_EQ(StringConvert::MultiByteToWide(wide, "\xD6\xD0\xCE\xC4", 8, 0), wide);
    EXPECT_EQ(std::u16string(wide), u"中文");
    EXPECT_EQ(StringConvert::MultiByteToWide(wide, "\xE4\xB8\xAD", 8, 65001), wide);
    EXPECT_EQ(std::u16string(wide), u"中");

    char bytes[8];
    EXPECT_EQ(StringConvert::WideToMultiByte(bytes, u"中文", 8, 936), bytes);
    EXPECT_STREQ(bytes, "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(StringConvert::WideToMultiByte(bytes, u"中文", 5, 936), bytes);  // 4 bytes and the terminator
    EXPECT_EQ(StringConvert::WideToMultiByte(bytes, u"中文", 4, 936), nullptr);
    EXPECT_EQ(std::count(bytes, bytes + 4, 0), 4);  // cleared even when it failed
    EXPECT_EQ(StringConvert::WideToMultiByte(bytes, u"abc", 8, 1252), nullptr);
}

TEST(StringConvert, FailuresLeaveTheDestinationCleared) {
    char16_t wide[4];
    std::fill(std::begin(wide), std::end(wide), u'#');
    EXPECT_EQ(StringConvert::MultiByteToWide(wide, "abcd", 4, 0), nullptr);
    EXPECT_EQ(std::count(wide, wide + 4, 0), 4);
    EXPECT_EQ(StringConvert::MultiByteToWide(wide, "abc", 4, 0), wide);
    EXPECT_EQ(StringConvert::MultiByteToWide(wide, nullptr, 4, 0), nullptr);
    EXPECT_EQ(StringConvert::MultiByteToWide(nullptr, "a", 4, 0), nullptr);
    EXPECT_EQ(StringConvert::MultiByteToWide(wide, "a", 0, 0), nullptr);
}

TEST(StringConvert, MultiByteToWideBufferReadsTheGivenLengthAs936) {
    char16_t wide[6];
    std::fill(std::begin(wide), std::end(wide), u'#');
    EXPECT_EQ(StringConvert::MultiByteToWideBuffer(wide, 6, "\xD6\xD0xyz", 3), wide);
    EXPECT_EQ(std::u16string(wide), u"中x");
    EXPECT_EQ(std::count(wide + 2, wide + 6, 0), 4);  // the whole buffer was cleared
    EXPECT_EQ(StringConvert::MultiByteToWideBuffer(wide, 6, "abc\xFF", -1), wide);
    EXPECT_EQ(std::u16string(wide), u"abc\xFFFD");
    EXPECT_EQ(StringConvert::MultiByteToWideBuffer(wide, 6, "abcdef", 6), nullptr);
}

TEST(StringConvert, WideToMultiByteNTakesALengthOrTheTerminator) {
    EXPECT_EQ(StringConvert::WideToMultiByteN(u"中文abc", 1, 0), "\xD6\xD0");
    EXPECT_EQ(StringConvert::WideToMultiByteN(u"中文", -1, 65001), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(StringConvert::WideToMultiByteN(nullptr, 3, 0), "");
    EXPECT_EQ(StringConvert::WideToMultiByteN(u"abc", -1, 77), "");
}

}  // namespace
