/*
 * Checks the conversions in both directions: good text by round trips and fixed byte tables,
 * damaged text by the exact number and place of the replacements. Most cases are rows of a table
 * run by one loop, so a new case is a new row.
 */
#include "platform/kernel32/CodePage.h"

#include <gtest/gtest.h>

namespace {

using namespace win;

TEST(CodePage, Utf8AndUtf16RoundTrip) {
    // The last sample sits on the edges of the encoded lengths: 7F takes one byte, 80 and 7FF two,
    // 800 and FFFF three. The pair in the sample before it takes four.
    const std::u16string samples[] = {u"", u"plain ascii", u"中文 Ünïcödé", u"\xD83D\xDE00 smile", u"\x7F\x80\x7FF\x800\xFFFF"};
    for (const std::u16string& s : samples) {
        EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(s)), s);
        EXPECT_EQ(MultiByteToWide(CP_UTF8, WideToMultiByte(CP_UTF8, s)), s);
    }
    // Fixes the bytes themselves, since a round trip would also pass if both directions shared a
    // mistake.
    EXPECT_EQ(Utf16ToUtf8(u"中\xD83D\xDE00"), "\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

TEST(CodePage, BadUtf8BytesBecomeReplacementsAndTheRestSurvives) {
    struct Case {
        std::string bytes;
        std::u16string want;
    };
    // The number of replacements shows how much was accepted as a valid start: E0 rejects 80 as
    // its second byte, so all three bytes fail singly, while E4 B8 is a good start and gives one.
    const Case cases[] = {
        {"a\x80z", u"a\xFFFDz"},
        {"a\xC3", u"a\xFFFD"},                           // cut at the end
        {"\xC0\xAF", u"\xFFFD\xFFFD"},                   // overlong
        {"\xE0\x80\x80", u"\xFFFD\xFFFD\xFFFD"},         // overlong three-byte form
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},         // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},  // above U+10FFFF
        {"\xE4\xB8x", u"\xFFFDx"},                       // one replacement for a cut sequence
        {"\xF0\x9F\x98" "a\xF0\x9F\x98\x80", u"\xFFFD" u"a\xD83D\xDE00"},
        {"\xFF\xFE", u"\xFFFD\xFFFD"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.bytes), c.want) << c.bytes;
}

TEST(CodePage, UnpairedSurrogatesBecomeReplacements) {
    EXPECT_EQ(Utf16ToUtf8(u"a\xD800"), "a\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(u"\xDC00z"), "\xEF\xBF\xBDz");
    // In the wrong order the two halves form no pair, so each is replaced.
    EXPECT_EQ(Utf16ToUtf8(u"\xDC00\xD800"), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(WideToMultiByte(CP_ACP, u"a\xD800" u"b"), "a?b");
}

TEST(CodePage, AnsiIsCodePage936) {
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    // Rows are checked both ways, so only text that maps back exactly fits here.
    const Case cases[] = {
        {u"中文", "\xD6\xD0\xCE\xC4"},
        {u"ab中1", "ab\xD6\xD0" "1"},
        {u"€", "\x80"},
        {u"", ""},
    };
    for (uint32_t cp : {CP_ACP, CP_GBK, CP_OEMCP}) {
        for (const Case& c : cases) {
            EXPECT_EQ(WideToMultiByte(cp, c.text), c.bytes);
            EXPECT_EQ(MultiByteToWide(cp, c.bytes), c.text);
        }
    }
}

TEST(CodePage, Bad936BytesAndUnmappableTextNeverFailTheWhole) {
    EXPECT_EQ(MultiByteToWide(CP_ACP, "\xFF" "a"), u"\xFFFD" u"a");
    EXPECT_EQ(MultiByteToWide(CP_ACP, "a\xD6"), u"a\xFFFD");               // lead byte at the end
    EXPECT_EQ(MultiByteToWide(CP_ACP, "\xD6 \xD6\xD0"), u"\xFFFD 中");     // bad trail is read again
    // The surrogate pair is one code point and gives one '?'; the Thai letter U+0E01 has no place
    // in 936 and gives another.
    EXPECT_EQ(WideToMultiByte(CP_ACP, u"x\xD83D\xDE00y\x0E01" u"中"), "x?y?\xD6\xD0");
}

TEST(CodePage, UnknownCodePagesGiveNothing) {
    EXPECT_TRUE(IsValidCodePage(CP_ACP));
    EXPECT_TRUE(IsValidCodePage(CP_UTF8));
    EXPECT_FALSE(IsValidCodePage(1252));
    EXPECT_EQ(MultiByteToWide(1252, "abc"), u"");
    EXPECT_EQ(WideToMultiByte(1252, u"abc"), "");
}

}  // namespace
