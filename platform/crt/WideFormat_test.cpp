/*
 * Checks crt::Format, FormatTo and FormatToArgs by comparing their output with texts written out
 * by hand or, for plain decimals, with std::to_string. Table tests fill an array of Case rows and
 * pass it to ExpectAll. The buffer tests instead fill a buffer with a marker character, format
 * into it at several capacities, and check the text, the returned length and the unit just past
 * the capacity. Tests share no state, so they can run in any order.
 */
#include "platform/crt/WideFormat.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/kernel32/CodePage.h"

namespace {

using crt::Format;
using crt::FormatTo;

// Both members are filled while a table is being built, so every Format call of a table has run
// before its first comparison.
struct Case {
    std::u16string got;
    std::u16string want;
};

// Texts are compared as UTF-8 so that a mismatch prints readably. EXPECT_EQ carries on after a
// failure, and the index, counted from 0, tells which row of the table differs.
void ExpectAll(const Case* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(win::Utf16ToUtf8(cases[i].got), win::Utf16ToUtf8(cases[i].want)) << "case " << i;
    }
}

TEST(WideFormat, IntegerConversionsFollowWindowsSizes) {
    // Arguments are widened to 64 bits when packed, so the size in the conversion decides what is
    // kept. %hd keeps the low 16 bits of 65535, which read as -1; %hhu keeps the low 8 bits of
    // 257, which is 1; %d turns 3000000000 into 3000000000 - 2^32 = -1294967296.
    const Case cases[] = {
        {Format(u"%d|%i|%u", 42, -7, 7u), u"42|-7|7"},
        {Format(u"%x|%X|%#x|%#X|%#x", 255, 255, 255, 255, 0), u"ff|FF|0xff|0XFF|0"},
        {Format(u"%o|%#o|%#o", 8, 8, 0), u"10|010|0"},
        // int and long are 32-bit: -1 as unsigned is 2^32 - 1, and a 64-bit value is cut to 32.
        {Format(u"%u|%lu|%ld|%lx", -1, -1, 0x100000005LL, -1), u"4294967295|4294967295|5|ffffffff"},
        {Format(u"%I64d|%I64u|%lld|%llu", INT64_MIN, UINT64_MAX, -5LL, 5ULL),
         u"-9223372036854775808|18446744073709551615|-5|5"},
        {Format(u"%I64x|%llX|%I32d|%Iu", UINT64_MAX, 0xABCDEFLL, -3, size_t{9}), u"ffffffffffffffff|ABCDEF|-3|9"},
        {Format(u"%hd|%hu|%hhd|%hhu", 65535, -1, 255, 257), u"-1|65535|-1|1"},
        {Format(u"%d|%u", INT_MIN, 3000000000u), u"-2147483648|3000000000"},
        {Format(u"%d", 3000000000u), u"-1294967296"},
        {Format(u"%d|%d|%u", true, u'A', 'B'), u"1|65|66"},
    };
    ExpectAll(cases, std::size(cases));
}

TEST(WideFormat, FlagsWidthAndPrecision) {
    // A precision switches the 0 flag off for integers: %08.3d makes 042 and pads it with blanks
    // to 8. The 0x prefix counts towards the width, so %#06x has room for four digits. A zero with
    // precision 0 has no digits at all. Through a star, width -4 means left-aligned in 4, and
    // precision -1 means no precision.
    const Case cases[] = {
        {Format(u"[%5d][%-5d][%05d][%+d][% d][%+d]", 42, 42, 42, 42, 42, -42), u"[   42][42   ][00042][+42][ 42][-42]"},
        {Format(u"[%05d][%-05d][%+05d][%08.3d]", -42, -42, 42, 42), u"[-0042][-42  ][+0042][     042]"},
        {Format(u"[%.3d][%.0d][%5.0d][%.0x]", 7, 0, 0, 0), u"[007][][     ][]"},
        {Format(u"[%#06x][%#8X]", 255, 255), u"[0x00ff][    0XFF]"},
        {Format(u"[%*d][%-*d][%*d]", 4, 1, 4, 2, -4, 3), u"[   1][2   ][3   ]"},
        {Format(u"[%.*d][%.*s][%.*s]", 3, 5, 2, u"abcdef", -1, u"xyz"), u"[005][ab][xyz]"},
        {Format(u"[%6s][%-6s][%.2s][%6.2s]", u"abc", u"abc", u"abc", u"abc"), u"[   abc][abc   ][ab][    ab]"},
        {Format(u"[%3c][%-3c]", u'x', u'y'), u"[  x][y  ]"},
    };
    ExpectAll(cases, std::size(cases));
}

TEST(WideFormat, TextsWideAndNarrow) {
    // Typed null pointers keep their text kind in MakeFormatArg, while a bare nullptr becomes a
    // Pointer argument. All three must print (null), and a precision cuts that text like any
    // other.
    const char16_t* nullWide = nullptr;
    const char* nullNarrow = nullptr;
    const std::u16string owned = u"owned";
    const std::string narrowOwned = "bytes";
    // Width and precision of narrow texts count converted characters, not bytes: the four bytes D6
    // D0 CE C4 are two characters, %.1S keeps the first of them, and %4S puts three blanks before
    // a single one. %hc converts through the code page as well, where byte 0x80 is the euro sign.
    const Case cases[] = {
        {Format(u"%s|%ls|%ws", u"wide", u"wide", u"wide"), u"wide|wide|wide"},
        {Format(u"%S|%hs", "narrow", "narrow"), u"narrow|narrow"},
        // The argument's own type decides how it is read: nothing is reinterpreted.
        {Format(u"%s|%S", "narrow", u"wide"), u"narrow|wide"},
        {Format(u"%s|%S|%s", nullWide, nullNarrow, nullptr), u"(null)|(null)|(null)"},
        {Format(u"%.3s", nullWide), u"(nu"},
        {Format(u"%S", "\xD6\xD0\xCE\xC4"), u"中文"},
        {Format(u"%.1S|%4S", "\xD6\xD0\xCE\xC4", "\xD6\xD0"), u"中|   中"},
        {Format(u"%s and %s", owned, narrowOwned), u"owned and bytes"},
        {Format(u"%s", std::u16string_view(u"abcdef").substr(1, 3)), u"bcd"},
        {Format(u"[%s][%S]", std::u16string_view(), std::string_view()), u"[][]"},
        {Format(u"%c%c%C%hc%lc", u'中', 'a', 'b', 'c', u'文'), u"中abc文"},
        {Format(u"%hc", 0x80), u"€"},
        {Format(u"100%%"), u"100%"},
        {Format(u"%s", u"\xD83D\xDE00"), u"\xD83D\xDE00"},
    };
    ExpectAll(cases, std::size(cases));
}

TEST(WideFormat, PointersAndFloats) {
    // The address is only printed, never read. Pointers come out as 16 upper-case hex digits
    // without a prefix, so a width of 20 adds four blanks.
    const void* p = reinterpret_cast<const void*>(uintptr_t{0x19FF3C});
    const Case cases[] = {
        {Format(u"%p", p), u"000000000019FF3C"},
        {Format(u"[%20p]", nullptr), u"[    0000000000000000]"},
        {Format(u"%p", 0x1234), u"0000000000001234"},
        {Format(u"%f|%.2f|%e|%g", 1.5, 2.345, 1234.5, 0.0001), u"1.500000|2.35|1.234500e+03|0.0001"},
        {Format(u"[%08.2f][%-8.1f][%+.1f]", -3.14159, 2.0, 2.0), u"[-0003.14][2.0     ][+2.0]"},
        {Format(u"%.1f", 3), u"3.0"},
    };
    ExpectAll(cases, std::size(cases));
    // 1e300 has 301 digits before the point, so the conversion must cope with far more digits than
    // an integer can have.
    EXPECT_EQ(Format(u"%.0f", 1e300).size(), 301u);
}

// Format texts come from configuration and servers: asking for arguments that are missing or of
// another kind must print something safe and never read a wrong one.
TEST(WideFormat, MissingAndMismatchedArgumentsAreSafe) {
    // A missing argument drops its whole field, width included, so [%5d] gives []. A double given
    // to an integer conversion is cut towards zero: -2.9 becomes -2, which %u shows as 2^32 - 2 =
    // 4294967294. %n prints nothing but uses up its argument, so the 7 is skipped and %d prints 8.
    // An unknown conversion is copied out as it stands.
    const Case cases[] = {
        {Format(u"a%db%sc%pd%ce%f"), u"abcde"},
        {Format(u"%d %d %d", 1), u"1  "},
        {Format(u"[%5d][%-5s]"), u"[][]"},
        {Format(u"%d|%x", u"text", "bytes"), u"|"},
        {Format(u"%s|%S|%c", 42, 3.5, u"text"), u"||"},
        {Format(u"%d|%u", 2.9, -2.9), u"2|4294967294"},
        {Format(u"%f", u"text"), u""},
        {Format(u"%n%d", 7, 8), u"8"},
        {Format(u"%*d", u"wide", 5), u"5"},
        {Format(u"%.*s", 2.5, u"abc"), u""},
        {Format(u"%y%k|%"), u"%y%k|%"},
        {Format(u"%-08"), u"%-08"},
        {Format(u"end%"), u"end%"},
        {Format(u"%Id|%I6d", 1, 2), u"1|%I6d"},
    };
    ExpectAll(cases, std::size(cases));
    EXPECT_EQ(FormatTo(nullptr, 0, nullptr), 0);
    char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
    // Even without a format the buffer must be terminated, so the marker in its first unit has to
    // become 0.
    EXPECT_EQ(FormatTo(buffer, 4, nullptr), 0);
    EXPECT_EQ(buffer[0], 0);
}

// Record fields are arrays that the other side may fill to the last unit: none is read past its end.
TEST(WideFormat, TextsAreNeverReadPastTheirEnd) {
    // None of these arrays has a terminator. Passed as arrays they carry their extent, which is
    // the only thing that ends the read.
    const char16_t wideField[3] = {u'x', u'y', u'z'};
    const char narrowField[3] = {'a', 'b', 'c'};
    const char gbkField[4] = {'\xD6', '\xD0', '\xCE', '\xC4'};
    EXPECT_EQ(Format(u"%s|%S", wideField, narrowField), u"xyz|abc");
    // The casts drop the extent, so the precision alone must stop the read. For the narrow text it
    // counts characters: %.2S takes all four bytes and must not look for a fifth.
    EXPECT_EQ(Format(u"%.3S|%.2S", static_cast<const char*>(narrowField), static_cast<const char*>(gbkField)),
              u"abc|中文");
    EXPECT_EQ(Format(u"%.3s", static_cast<const char16_t*>(wideField)), u"xyz");
}

TEST(WideFormat, TruncationWritesCapacityMinusOneAndAnswersFullLength) {
    struct TruncCase {
        size_t capacity;
        const char16_t* want;
    };
    // The full text has 7 units, so capacity 8 is the exact fit with the terminator, and 5 leaves
    // room for abcd.
    const TruncCase cases[] = {{1, u""}, {2, u"a"}, {5, u"abcd"}, {8, u"abcdefg"}, {9, u"abcdefg"}, {64, u"abcdefg"}};
    for (const TruncCase& c : cases) {
        // One unit more than the largest capacity, so that buffer[c.capacity] is still inside the
        // array when the capacity is 64.
        char16_t buffer[65];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(FormatTo(buffer, c.capacity, u"%s%s", u"abc", u"defg"), 7) << c.capacity;
        EXPECT_EQ(std::u16string(buffer), c.want) << c.capacity;
        EXPECT_EQ(buffer[c.capacity], u'#') << "wrote past the capacity " << c.capacity;
    }
    // With a null buffer or a capacity of 0 the call only measures, and the answer is still the
    // full length.
    EXPECT_EQ(FormatTo(nullptr, 10, u"%d", 12345), 5);
    char16_t untouched = u'#';
    EXPECT_EQ(FormatTo(&untouched, 0, u"%d", 12345), 5);
    EXPECT_EQ(untouched, u'#');

    // Huge widths are counted, not written.
    char16_t small[8];
    // The digit stands at the far end of the million units, so the 7 units that fit are all
    // blanks.
    EXPECT_EQ(FormatTo(small, 8, u"%1000000d", 1), 1000000);
    EXPECT_EQ(std::u16string(small), u"       ");
    // The precision does not fit in 32 bits; it is capped at 2^24 = 16777216 instead of wrapping.
    EXPECT_EQ(FormatTo(small, 8, u"%.99999999999d", 1), 1 << 24);
}

// Numbers are written in place, two digits at a time: every digit count and both widths of
// arithmetic must give what the standard library gives.
TEST(WideFormat, DecimalsAtEveryDigitCountMatchTheStandardLibrary) {
    // These are the edges of 32-bit and 64-bit arithmetic; the loop below adds the smallest and
    // largest numbers of each digit count.
    std::vector<uint64_t> values = {0, UINT32_MAX, uint64_t{UINT32_MAX} + 1, UINT64_MAX};
    // The bound keeps power * 10 from wrapping. The last round has power = 10^18 and adds 10^19 -
    // 1, the largest number of 19 digits; UINT64_MAX covers 20.
    for (uint64_t power = 1; power <= UINT64_MAX / 10; power *= 10) {
        values.push_back(power - 1);
        values.push_back(power);
        values.push_back(power * 10 - 1);
    }
    for (uint64_t v : values) {
        const std::string want = std::to_string(v);
        EXPECT_EQ(win::Utf16ToUtf8(Format(u"%llu", v)), want);
        // Values above INT64_MAX turn negative here, UINT64_MAX into -1, so the sign is tested
        // too.
        const int64_t s = static_cast<int64_t>(v);
        EXPECT_EQ(win::Utf16ToUtf8(Format(u"%lld", s)), std::to_string(s));
        // A 32-bit value has at most 10 digits, so 12 - want.size() is at least 2 and cannot wrap.
        if (v <= UINT32_MAX) {
            EXPECT_EQ(win::Utf16ToUtf8(Format(u"[%12u]", static_cast<uint32_t>(v))),
                      "[" + std::string(12 - want.size(), ' ') + want + "]");
        }
    }
}

// Each kind of piece is cut at every possible place: a prefix of the whole text, never more.
TEST(WideFormat, EveryPieceIsCutCleanlyAtEveryCapacity) {
    const char16_t field[8] = u"field";  // terminated inside its extent
    const char16_t full[3] = {u'x', u'y', u'z'};
    const void* p = reinterpret_cast<const void*>(uintptr_t{0xAB12});
    const std::u16string whole = Format(u"ab%d|%u|%p|%s|%s|%S.", -1234567, 89u, p, field, full, "gb");
    // An ASSERT, because the loop takes its expected prefixes from this text and would prove
    // nothing if it were wrong.
    ASSERT_EQ(whole, u"ab-1234567|89|000000000000AB12|field|xyz|gb.");
    // The text has 44 units, so capacities run from 1, terminator only, to 45, the first that
    // holds it all.
    for (size_t capacity = 1; capacity <= whole.size() + 1; ++capacity) {
        char16_t buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(FormatTo(buffer, capacity, u"ab%d|%u|%p|%s|%s|%S.", -1234567, 89u, p, field, full, "gb"),
                  static_cast<int>(whole.size()));
        EXPECT_EQ(std::u16string(buffer), whole.substr(0, capacity - 1)) << capacity;
        EXPECT_EQ(buffer[capacity], u'#') << "wrote past the capacity " << capacity;
    }
}

// A text field ends at its first terminator; a counted text keeps what it counts, terminators too.
TEST(WideFormat, FieldsEndAtTheirTerminatorCountedTextsDoNot) {
    const char16_t wide[6] = {u'a', u'b', 0, u'c', u'd', 0};
    const char narrow[6] = {'a', 'b', 0, 'c', 'd', 0};
    EXPECT_EQ(Format(u"[%s][%S][%4s][%-4S]", wide, narrow, wide, narrow), u"[ab][ab][  ab][ab  ]");
    // The explicit length 5 is needed: built from the literal alone, the string would end at the
    // first terminator.
    const std::u16string counted(u"ab\0cd", 5);
    EXPECT_EQ(Format(u"%s", counted), counted);
    EXPECT_EQ(Format(u"%S", std::string_view("ab\0cd", 5)), counted);
    // An extent shorter than the text ends the field first, so only xy of xyz is printed, although
    // no terminator lies within the extent.
    const crt::FormatArg args[] = {crt::FormatArg::WideField(u"xyz", 2), crt::FormatArg::NarrowField("xyz", 2)};
    char16_t buffer[16];
    EXPECT_EQ(crt::FormatToArgs(buffer, 16, u"%s|%S", args, 2), 5);
    EXPECT_EQ(std::u16string(buffer), u"xy|xy");
}

TEST(WideFormat, FormatBuildsLongTexts) {
    // Two parts of 300 units and three marks must arrive uncut. The second check asks for 2 * 2^24
    // units, 32 times kMaxFormatUnits, and gets exactly the limit.
    const std::u16string part(300, u'z');
    EXPECT_EQ(Format(u"<%s|%s>", part, part), u"<" + part + u"|" + part + u">");
    // A text that would be gigabytes long is cut, not allocated.
    EXPECT_EQ(Format(u"%16777216d%16777216d", 1, 2).size(), crt::kMaxFormatUnits);
}

}  // namespace
