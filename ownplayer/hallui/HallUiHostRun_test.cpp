/*
 * Checks how LoadStrings reads "id=text" lines into the string library and what it rejects.
 */
#include "ownplayer/hallui/HallUiHostRun.h"

#include <gtest/gtest.h>

#include "platform/lmstring/LMString.h"

namespace hallui_host {
namespace {

TEST(HallUiHostRunTest, StringLinesAreReadAndBadOnesSkipped) {
    lmstring::ClearStrings();
    const std::string text =
        "\xEF\xBB\xBF# texts\r\n"
        "151=Missions\r\n"
        "152=%d to collect\\nnow\n"
        "; comment\n"
        "=no id\n"
        "12x=not a number\n"
        "99999999999=id too long\n"
        "no equals sign\n"
        "153=" + std::string(2000, 'a') + "\n"
        "38004=My friends";
    // The answer counts rejected lines, not loaded ones: the missing id, "12x", the overlong id,
    // the line without "=" and the 2000-character text make five. The byte order mark and comment
    // lines are not counted.
    EXPECT_EQ(LoadStrings(text), 5u);
    EXPECT_EQ(lmstring::GetString(151), u"Missions");
    EXPECT_EQ(lmstring::GetString(152), u"%d to collect\nnow");
    EXPECT_EQ(lmstring::GetString(38004), u"My friends");
    EXPECT_EQ(lmstring::GetString(153), u"");
    EXPECT_EQ(LoadStrings(std::string(2u << 20, 'x')), 1u);   // far too large: nothing read
    lmstring::ClearStrings();
}

}  // namespace
}  // namespace hallui_host
