#include "core/text/StringManipulate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/kernel32/DebugOutput.h"

namespace {

using SM = StringManipulate;

class StringManipulateTest : public ::testing::Test {
protected:
    void SetUp() override { win::TakeDebugOutput(); }
};

struct Recorded {
    std::vector<std::pair<int, std::u16string>> lines;
    SM::FailureReporter Reporter() {
        SM::FailureReporter r;
        r.report = [](void* context, int level, const char16_t* line) {
            static_cast<Recorded*>(context)->lines.emplace_back(level, line);
        };
        r.context = this;
        return r;
    }
};

TEST_F(StringManipulateTest, SmartStringFormatCutsAndReportsOnlyWhenCuttingIsRefused) {
    char16_t buffer[5];
    EXPECT_EQ(SM::SmartStringFormat(buffer, 5, 1, u"%s", u"abcdefg"), 1);
    EXPECT_EQ(std::u16string(buffer), u"abcd");
    EXPECT_TRUE(win::TakeDebugOutput().empty());

    EXPECT_EQ(SM::SmartStringFormat(buffer, 5, 0, u"%s", u"abcdefg"), 0);
    EXPECT_EQ(std::u16string(buffer), u"abcd");
    EXPECT_EQ(win::TakeDebugOutput(), std::vector<std::u16string>{u"SmartStringFormat Overflow! Result:abcd"});

    EXPECT_EQ(SM::SmartStringFormat(buffer, 5, 0, u"%d", 1234), 1);  // exactly fits
    EXPECT_EQ(std::u16string(buffer), u"1234");
    EXPECT_EQ(SM::SmartStringFormat(buffer, 5, u"%d", 12345), 0);   // the form without a switch refuses cuts
    EXPECT_EQ(win::TakeDebugOutput().size(), 1u);

    EXPECT_EQ(SM::SmartStringFormat(nullptr, 5, 1, u"x"), 0);
    EXPECT_EQ(SM::SmartStringFormat(buffer, 0, 1, u"x"), 0);
    EXPECT_EQ(SM::SmartStringFormat(buffer, 5, 1, static_cast<const char16_t*>(nullptr)), 0);

    Recorded recorded;
    const crt::FormatArg arg = crt::MakeFormatArg(u"too long");
    EXPECT_EQ(SM::SmartStringFormatArgs(recorded.Reporter(), buffer, 3, 0, u"%s", &arg, 1), 0);
    ASSERT_EQ(recorded.lines.size(), 1u);
    EXPECT_EQ(recorded.lines[0].first, 40);
    EXPECT_TRUE(win::TakeDebugOutput().empty());
}

TEST_F(StringManipulateTest, FormatMaxPathRefusesACutPath) {
    char16_t path[300];
    EXPECT_EQ(SM::FormatMaxPath(path, 300, u"Config\\Users\\%u\\Config.ini", 10001u), 1);
    EXPECT_EQ(std::u16string(path), u"Config\\Users\\10001\\Config.ini");
    const std::u16string longName(300, u'a');
    EXPECT_EQ(SM::FormatMaxPath(path, 300, u"%s", longName), 0);
    EXPECT_EQ(std::u16string(path).size(), 259u);  // never more than a 260-unit buffer
    EXPECT_EQ(win::TakeDebugOutput().size(), 1u);
}

TEST_F(StringManipulateTest, SafeCopyFailureReportsPointerAndLengthsButNeverTheText) {
    char16_t buffer[8] = u"keep";
    EXPECT_EQ(SM::SafeCopy(buffer, 8, u"1234567"), 1);
    EXPECT_EQ(std::u16string(buffer), u"1234567");

    const char16_t* secret = u"LoginKey-0123456789";
    EXPECT_EQ(SM::SafeCopy(buffer, 8, secret), 0);
    EXPECT_EQ(std::u16string(buffer), u"1234567");  // left as it was
    const std::vector<std::u16string> lines = win::TakeDebugOutput();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], crt::Format(u"StringCheck Fail: Pointer:%p Len:19(8)\n", secret));
    EXPECT_EQ(lines[0].find(u"LoginKey"), std::u16string::npos);

    EXPECT_EQ(SM::SafeCopy(buffer, 8, u"12345678"), 0);  // length equal to size
    EXPECT_EQ(SM::SafeCopy(nullptr, 8, u"a"), 0);
    EXPECT_EQ(SM::SafeCopy(buffer, 8, nullptr), 0);
    EXPECT_EQ(SM::SafeCopy(buffer, 0, u""), 0);
    EXPECT_EQ(win::TakeDebugOutput().size(), 4u);
}

TEST_F(StringManipulateTest, BoundedCopiesAndAppends) {
    char16_t buffer[200];
    // CopyStringN stops at the end of a shorter source instead of reading past it.
    const char16_t shortSource[3] = {u'a', u'b', 0};
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(SM::CopyStringN(buffer, 10, shortSource, 8), 1);
    EXPECT_EQ(std::u16string(buffer), u"ab");
    EXPECT_EQ(SM::CopyStringN(buffer, 10, u"abcdef", 3), 1);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    EXPECT_EQ(SM::CopyStringN(buffer, 3, u"abcdef", 3), 0);  // size must be above count
    EXPECT_EQ(SM::CopyStringN(buffer, 10, u"abc", 0), 0);

    const std::u16string longSource(150, u'x');
    EXPECT_EQ(SM::CopyString128(buffer, longSource.c_str(), 150), 1);
    EXPECT_EQ(std::u16string(buffer), std::u16string(127, u'x'));
    EXPECT_EQ(SM::CopyString128(buffer, u"abcdef", 2), 1);
    EXPECT_EQ(std::u16string(buffer), u"ab");

    char16_t cat[6] = u"ab";
    EXPECT_EQ(SM::SafeCat(cat, 6, u"cd"), 1);
    EXPECT_EQ(std::u16string(cat), u"abcd");
    EXPECT_EQ(SM::SafeCat(cat, 6, u"ef"), 0);  // 4 + 2 is not below 6
    EXPECT_EQ(std::u16string(cat), u"abcd");
    EXPECT_EQ(SM::SafeCat(cat, 6, u"e"), 1);
    char16_t unterminated[3] = {u'a', u'b', u'c'};
    EXPECT_EQ(SM::SafeCat(unterminated, 3, u""), 0);
}

TEST_F(StringManipulateTest, TrimSpacesTrimsOnlyU0020) {
    struct Case {
        const char16_t* source;
        size_t size;
        const char16_t* want;
        int answer;
    };
    const Case cases[] = {
        {u"  ab  ", 10, u"ab", 2},
        {u"\tab\t", 10, u"\tab\t", 4},
        {u"a b", 10, u"a b", 3},
        {u"    ", 10, u"", 0},
        {u"", 10, u"", 0},
        {u" abc ", 3, u"", 0},  // the result must be shorter than size
        {u" abc ", 4, u"abc", 3},
    };
    for (const Case& c : cases) {
        char16_t out[16] = u"junk";
        EXPECT_EQ(SM::TrimSpaces(c.source, out, c.size), c.answer) << c.size;
        EXPECT_EQ(std::u16string(out), c.want);
    }
    char16_t same[] = u"  in place ";
    EXPECT_EQ(SM::TrimSpaces(same, same, 12), 8);
    EXPECT_EQ(std::u16string(same), u"in place");
}

TEST_F(StringManipulateTest, RemoveControlCharsDropsBelow32AndLatin127To255) {
    const char16_t source[] = {u'A', 0x1F, u'B', 0x7F, 0xE9, 0xFF, 0x100, u'中', u'\n', u'C', 0};
    char16_t out[16] = u"junk";
    EXPECT_EQ(SM::RemoveControlChars(source, out, 16), 1);
    EXPECT_EQ(std::u16string(out), (std::u16string{u'A', u'B', 0x100, u'中', u'C'}));
    char16_t untouched[4] = u"old";
    EXPECT_EQ(SM::RemoveControlChars(u"abcd", untouched, 4), 0);  // size not above the length
    EXPECT_EQ(std::u16string(untouched), u"old");
    char16_t same[] = u"a\tb";
    EXPECT_EQ(SM::RemoveControlChars(same, same, 4), 1);
    EXPECT_EQ(std::u16string(same), u"ab");
}

TEST_F(StringManipulateTest, ReplaceAllAndReplaceFirst) {
    std::u16string text = u"%UIN% and %UIN%%UIN%";
    EXPECT_EQ(SM::ReplaceAll(text, u"%UIN%", u"%UIN%1"), 3u);  // replacements are not searched again
    EXPECT_EQ(text, u"%UIN%1 and %UIN%1%UIN%1");
    std::u16string untouched = u"abc";
    EXPECT_EQ(SM::ReplaceAll(untouched, u"", u"x"), 0u);
    EXPECT_EQ(untouched, u"abc");

    struct Case {
        const char16_t* text;
        const char16_t* search;
        const char16_t* replacement;
        size_t size;
        int answer;
        const char16_t* want;
    };
    const Case cases[] = {
        {u"hello world", u"world", u"there", 32, 11, u"hello there"},
        {u"abcabc", u"abc", u"X", 32, 4, u"Xabc"},  // a match at the very start counts like any other
        {u"abc", u"zz", u"X", 32, 0, u"abc"},
        {u"abc", u"b", u"12345", 8, 7, u"a12345c"},
        {u"abc", u"b", u"123456", 8, -1, nullptr},  // does not fit
        {u"abcdefgh", u"zz", u"X", 8, -1, nullptr},
        {u"abc", u"", u"X", 32, -1, nullptr},
    };
    for (const Case& c : cases) {
        char16_t out[32] = u"";
        EXPECT_EQ(SM::ReplaceFirst(c.text, c.search, c.replacement, out, c.size), c.answer) << c.search;
        if (c.want) {
            EXPECT_EQ(std::u16string(out), c.want);
        }
    }
    char16_t out[8];
    EXPECT_EQ(SM::ReplaceFirst(nullptr, u"a", u"b", out, 8), -1);
    EXPECT_EQ(SM::ReplaceFirst(u"a", u"a", u"b", nullptr, 8), -1);
}

TEST_F(StringManipulateTest, SplitStringDropsOrKeepsEmptyFields) {
    char16_t text[] = u",a,,b;c,";
    char16_t* fields[8] = {};
    ASSERT_EQ(SM::SplitString(text, u",;", fields, 8), 3u);
    EXPECT_EQ(std::u16string(fields[0]), u"a");
    EXPECT_EQ(std::u16string(fields[1]), u"b");
    EXPECT_EQ(std::u16string(fields[2]), u"c");

    char16_t keep[] = u",a,,b";
    ASSERT_EQ(SM::SplitStringKeepEmpty(keep, u",", fields, 8), 4u);
    EXPECT_EQ(std::u16string(fields[0]), u"");
    EXPECT_EQ(std::u16string(fields[1]), u"a");
    EXPECT_EQ(std::u16string(fields[2]), u"");
    EXPECT_EQ(std::u16string(fields[3]), u"b");

    // Never more than max pointers are stored.
    char16_t many[] = u"1 2 3 4 5";
    char16_t* two[2] = {};
    EXPECT_EQ(SM::SplitString(many, u" ", two, 2), 2u);
    EXPECT_EQ(std::u16string(two[0]), u"1");
    EXPECT_EQ(std::u16string(two[1]), u"2");
    char16_t empty[] = u"";
    EXPECT_EQ(SM::SplitString(empty, u",", fields, 8), 0u);
    EXPECT_EQ(SM::SplitStringKeepEmpty(empty, u",", fields, 8), 1u);
    EXPECT_EQ(SM::SplitString(nullptr, u",", fields, 8), 0u);
}

}  // namespace
