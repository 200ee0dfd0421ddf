/*
 * Checks how directory strings are cut into fields and how numbered items are looked up in them.
 * The first test goes through the local Split helper, which copies the pieces so that they compare
 * as strings. The second loads one item list and queries it for hits, misses, a repeated number
 * and a value too long for the buffer.
 */
#include "ownplayer/directory/DirectoryText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::u16string> Split(std::u16string_view text, char16_t separator, size_t max) {
    std::vector<std::u16string> out;
    for (auto field : DirectoryText::SplitKeepEmpty(text, separator, max)) out.emplace_back(field);
    return out;
}

TEST(DirectoryText, SplitKeepsEmptyFieldsAndStopsAtTheLimit) {
    using V = std::vector<std::u16string>;
    EXPECT_EQ(Split(u"a$$b", u'$', 24), (V{u"a", u"", u"b"}));
    EXPECT_EQ(Split(u"", u'$', 24), V{});
    EXPECT_EQ(Split(u"$", u'$', 24), (V{u"", u""}));
    EXPECT_EQ(Split(u"a;b;c;d", u';', 2), (V{u"a", u"b"}));  // the rest of the text is ignored
}

TEST(DirectoryText, NumberedItemsMatchAtTheStartAndCopyOnlyWhatFits) {
    DirectoryText::FieldText fields;
    fields.Assign(u"12:x;2:first;2:second;20:twenty;x2:no;300:out", 511, u';', 128);
    struct Case {
        int32_t n;
        int32_t found;
        const char16_t* value;
    };
    // Item 2 occurs twice and the first one wins, while asking for 1 must not hit the start of 12.
    const Case cases[] = {{2, 1, u"first"}, {20, 1, u"twenty"}, {1, 0, u""}, {12, 1, u"x"}, {300, 0, u""}, {-1, 0, u""}};
    for (const Case& c : cases) {
        char16_t buffer[16] = {};
        // Starts at -1 so that a miss has to write the 0 itself.
        int32_t found = -1;
        fields.GetFieldText(c.n, &found, buffer, 16);
        EXPECT_EQ(found, c.found) << c.n;
        EXPECT_EQ(std::u16string(buffer), c.value) << c.n;
    }
    char16_t small[5] = {u'k', 0};
    int32_t found = 0;
    fields.GetFieldText(2, &found, small, 5);  // "first" needs 6 units: found, not copied
    EXPECT_EQ(found, 1);
    EXPECT_EQ(std::u16string(small), u"k");
    std::u16string_view value;
    EXPECT_TRUE(fields.FindWithin(20, 5, &value));
    EXPECT_EQ(value, u"");  // a longer value is present and empty
}

}  // namespace
