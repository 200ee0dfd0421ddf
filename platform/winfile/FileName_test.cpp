/*
 * Runs a table of names through WhyNotAFileName and compares each answer with the exact wording
 * expected, so rewording a reason means changing the table too.
 */
#include "platform/winfile/FileName.h"

#include <gtest/gtest.h>
#include <string>

#include "platform/kernel32/CodePage.h"

namespace win {
namespace {

// The one rule every caller asks; the reasons name what Windows would do with the name.
TEST(FileName, RefusesWhatWindowsWouldNotGiveAFileOfItsOwn) {
    // Several rows sit on either side of a limit: 255 units pass and 256 do not, COM1 is refused
    // but COM10 is not. Device names match in any case and with extensions, as Aux.tar.gz shows.
    // The name ". ." also ends in a dot, so its row fixes which of the two reasons wins.
    struct Case {
        std::u16string name;
        const char16_t* why;  // null: accepted
    } cases[] = {
        {u"ExpandVip.png", nullptr},
        {u"CONFIG.ini", nullptr},
        {u"COM10", nullptr},
        {u"LPT0", nullptr},
        {u"nul_x.txt", nullptr},
        {u" lead", nullptr},
        {u"..x", nullptr},
        {std::u16string(255, u'n'), nullptr},
        {u"", u"it is empty"},
        {u"a\\b", u"it holds a separator"},
        {u"a/b", u"it holds a separator"},
        {u"a:b", u"it holds a character Windows refuses in names"},
        {u"a|b", u"it holds a character Windows refuses in names"},
        {u"a?", u"it holds a character Windows refuses in names"},
        {u"a*", u"it holds a character Windows refuses in names"},
        {u"\"a\"", u"it holds a character Windows refuses in names"},
        {u"<a>", u"it holds a character Windows refuses in names"},
        {u"a\x1f", u"it holds a character Windows refuses in names"},
        {u". .", u"it is made of dots and blanks"},
        {u"x.", u"it ends in a dot or a blank"},
        {u"x ", u"it ends in a dot or a blank"},
        {std::u16string(256, u'n'), u"it is longer than 255 units"},
        {u"CON", u"Windows keeps it for a device"},
        {u"con.txt", u"Windows keeps it for a device"},
        {u"nul", u"Windows keeps it for a device"},
        {u"Aux.tar.gz", u"Windows keeps it for a device"},
        {u"PRN .log", u"Windows keeps it for a device"},
        {u"COM1", u"Windows keeps it for a device"},
        {u"LPT9.x", u"Windows keeps it for a device"},
    };
    for (const Case& c : cases) {
        const char16_t* why = WhyNotAFileName(c.name);
        // A std::u16string cannot be built from null, so null becomes "(accepted)" on both sides;
        // strings also compare text, not addresses. EXPECT_EQ lets the remaining rows run after a
        // mismatch.
        EXPECT_EQ(std::u16string(why ? why : u"(accepted)"), std::u16string(c.why ? c.why : u"(accepted)"))
            << Utf16ToUtf8(c.name);
    }
}

}  // namespace
}  // namespace win
