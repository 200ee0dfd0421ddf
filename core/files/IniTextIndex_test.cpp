#include "core/files/IniTextIndex.h"

#include <gtest/gtest.h>
#include <iterator>

#include "platform/kernel32/CodePage.h"

namespace {

using files::IniTextIndex;
using files::IniValueSpan;

std::vector<std::u16string> Values(const std::u16string& text, const std::vector<IniValueSpan>& spans) {
    std::vector<std::u16string> out;
    for (const auto& v : spans) out.push_back(text.substr(v.begin, v.length));
    return out;
}

// Texts where a table built line by line could part from the walk of the text: later headers of
// the same name, headers and keys not at a line start, lone CR or LF, a '[' line without ']',
// blanks inside names, names that only match without regard to case, a text without a last break.
const char16_t* const kTexts[] = {
    u"[S]\r\nk=1\r\nK = 2 \r\n[s]\r\nk=3\r\n",
    u"x[S]\r\nk=not here\r\n  [S] trailing\r\n\tk\t=\t1\t\r\n[T]\r\nk=t",
    u"[S]k=inline\r\nk=next\rk=cr\nk=lf",
    u"[S]\r\nk=1\r\n[broken\r\nk=2\r\n[S]\r\nk=3",
    u"[\u0100bc]\r\n\u0410=cyrillic\r\n[ S ]\r\nk=spaced",
    u"[S]\r\n;k=comment\r\nk=\r\nk=  \r\nk=a=b\r\nk2=x\r\nk 2=y\r\na=b=c\r\n=v\r\nk",
    u"[S]]\r\nk=1\r\n[]\r\nk=empty section\r\n[a]b]\r\nk=odd",
    u"k=before any section\r\n[S]\r\n  \r\n   [T]\r\nk=1\r\n[S]",
};

const char16_t* const kSections[] = {u"S", u"s", u"T", u"broken", u"\u0101BC", u" S ", u"", u"a]b", u"S]", u"missing"};
const char16_t* const kKeys[] = {u"k", u"K", u"k2", u"k 2", u"a", u"a=b", u"\u0430", u";k", u"k ", u"", u"x"};

TEST(IniTextIndex, AnswersExactlyWhatTheScanOfTheTextAnswers) {
    for (size_t t = 0; t < std::size(kTexts); ++t) {
        const IniTextIndex index{std::u16string(kTexts[t])};
        for (size_t s = 0; s < std::size(kSections); ++s) {
            for (size_t k = 0; k < std::size(kKeys); ++k) {
                SCOPED_TRACE(testing::Message() << "text " << t << " section " << s << " key " << k);
                EXPECT_EQ(index.FindValues(kSections[s], kKeys[k]),
                          files::ScanIniValues(index.text(), kSections[s], kKeys[k]));
            }
        }
    }
}

// Decoding line by line while indexing: sequences cut by a line break, or left open at the end,
// give the replacement character just as decoding the whole text does.
TEST(IniTextIndex, IndexBuiltWhileDecodingUtf8MatchesTheWholeDecodedText) {
    const char* const bytes[] = {
        "[S]\r\nk=\xE4\xB8\xAD\xE6\x96\x87\r\n[\xC3\x84]\nK=1",
        "[S]\r\nk=\xE4\xB8\r\nk=\xE4\n\xB8\xAD=x\r\nk=\xF0\x9F\x98\x80\r\n",
        "[S]\rk=a\xFF\xC0\x80=b\rk=\xED\xA0\x80\r[S]\rk=late\xE4",
        "no section\r\n\r\n\r\n   [S]   \r\n\tk = v \t\r\n",
        "",
    };
    for (const char* b : bytes) {
        SCOPED_TRACE(b);
        const IniTextIndex lineByLine = IniTextIndex::FromUtf8(b);
        const IniTextIndex whole(win::Utf8ToUtf16(b));
        EXPECT_EQ(lineByLine.text(), whole.text());
        for (const char16_t* section : {u"S", u"s", u"\u00E4"})
            for (const char16_t* key : {u"k", u"K", u"\u4E2D"})
                EXPECT_EQ(lineByLine.FindValues(section, key), files::ScanIniValues(whole.text(), section, key));
    }
}

TEST(IniTextIndex, FirstHeaderWinsAndEveryLineOfTheKeyIsKeptInOrder) {
    struct Case {
        const char16_t* text;
        const char16_t* section;
        const char16_t* key;
        std::vector<std::u16string> values;
    } cases[] = {
        {u"[S]\r\nk=1\r\nK = 2 \r\n[s]\r\nk=3\r\n", u"s", u"k", {u"1", u"2"}},
        {u"x[S]\r\nk=no\r\n  [S] trailing\r\n\tk\t=\t1\t\r\n", u"S", u"K", {u"1"}},
        {u"[S]k=inline\r\nk=next\rk=cr\nk=lf", u"S", u"k", {u"next", u"cr", u"lf"}},
        {u"[S]\r\nk=1\r\n[broken\r\nk=2\r\n[S]\r\nk=3", u"S", u"k", {u"1"}},
        {u"[S]\r\nk=\r\nk=a=b\r\n", u"S", u"k", {u"", u"a=b"}},
        {u"[\u0100bc]\r\n\u0410=cyrillic", u"\u0101BC", u"\u0430", {u"cyrillic"}},
    };
    for (const auto& c : cases) {
        const IniTextIndex index{std::u16string(c.text)};
        EXPECT_EQ(Values(index.text(), index.FindValues(c.section, c.key)), c.values);
    }
}

TEST(IniTextIndex, VisitStopsAtTheValueTaken) {
    const IniTextIndex index{std::u16string(u"[S]\r\nk=\r\nk=long value\r\nk=short\r\nk=later\r\n")};
    std::vector<size_t> seen;
    EXPECT_TRUE(index.VisitValues(u"S", u"k", [&](size_t, size_t length) {
        seen.push_back(length);
        return length != 0 && length < 6;
    }));
    EXPECT_EQ(seen, (std::vector<size_t>{0, 10, 5}));
    EXPECT_FALSE(index.VisitValues(u"S", u"none", [](size_t, size_t) { return true; }));
    EXPECT_FALSE(IniTextIndex().VisitValues(u"S", u"k", [](size_t, size_t) { return true; }));
}

}  // namespace
