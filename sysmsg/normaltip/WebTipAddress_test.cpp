#include "sysmsg/normaltip/WebTipAddress.h"

#include <gtest/gtest.h>
#include <string>

#include "platform/kernel32/CodePage.h"
#include "sysmsg/normaltip/OfflineTipReports.h"

namespace {

using offlinetip::EncodeNickName;
using offlinetip::UrlEncode;

// Letters, digits and "$-_.!*'()," stay, a space is "+", every other byte "%XX" in upper case;
// control characters and 127 to 255 are dropped before the code page's bytes are made.
TEST(WebTipAddressTest, TheEncodingTable) {
    struct Case {
        std::u16string nick;
        uint32_t codePage;
        std::u16string encoded;
    };
    const Case cases[] = {
        {u"a b/c", win::CP_ACP, u"a+b%2Fc"},
        {u"Az09$-_.!*'(),", win::CP_ACP, u"Az09$-_.!*'(),"},
        {u"~&=?#%", win::CP_ACP, u"%7E%26%3D%3F%23%25"},
        {u"中", win::CP_ACP, u"%D6%D0"},
        {u"中", win::CP_UTF8, u"%E4%B8%AD"},
        {u"x\u0001\u007f\u00e9y\tz", win::CP_UTF8, u"xyz"},
        // Only the first 39 characters of the base block's name count.
        {std::u16string(50, u'n'), win::CP_ACP, std::u16string(39, u'n')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(win::Utf16ToUtf8(c.encoded));
        EXPECT_EQ(EncodeNickName(c.nick, c.codePage), c.encoded);
    }
    // The cut at 1023 never splits a "%XX".
    EXPECT_EQ(UrlEncode(std::string(1100, 'a')).size(), 1023u);
    const std::u16string cut = UrlEncode(std::string(400, '/'));
    EXPECT_EQ(cut.size(), 1023u);
    EXPECT_EQ(cut.substr(cut.size() - 3), u"%2F");
    EXPECT_EQ(UrlEncode("a" + std::string(400, '/')).size(), 1021u);
}

TEST(WebTipAddressTest, PlaceholdersAreAllReplacedWithinTheAddressLimit) {
    offlinetip::UserPlaceholders values;
    values.nick.assign(1, u'N');
    values.nickUtf8.assign(1, u'U');
    values.isVip.assign(1, u'1');
    values.vipLevel.assign(1, u'7');
    std::u16string address = u"http://w.example/?a=$NICK$&b=$NICKUTF8$&c=$NICK$&v=$ISVIP$&l=$VIPLEVEL$&g=$GROWTH$";
    offlinetip::ReplaceUserPlaceholders(address, values);
    EXPECT_EQ(address, u"http://w.example/?a=N&b=U&c=N&v=1&l=7&g=0");
    // A page address cannot be blown up by repeating a placeholder.
    values.nick = std::u16string(1000, u'x');
    std::u16string many;
    for (int i = 0; i < 100; ++i) many += u"$NICK$";
    offlinetip::ReplaceUserPlaceholders(many, values);
    EXPECT_LE(many.size(), offlinetip::kMaxAddressUnits);
    EXPECT_NE(many.find(u"$NICK$"), std::u16string::npos);
}

TEST(WebTipAddressTest, HostsAndTraceTexts) {
    EXPECT_EQ(offlinetip::HostOf(u"HTTPS://User@Page.Example:8080/x?y"), u"page.example");
    EXPECT_EQ(offlinetip::HostOf(u"http://page.example"), u"page.example");
    EXPECT_EQ(offlinetip::HostOf(u"lumora://gotogame"), u"");
    EXPECT_EQ(offlinetip::HostOf(u"javascript:alert(1)"), u"");
    EXPECT_EQ(offlinetip::CleanTraceText(u"line\r\nnext\u0085\u001b[0m"), u"linenext[0m");
    EXPECT_EQ(offlinetip::CleanTraceText(std::u16string(300, u'a')).size(), offlinetip::kMaxTraceUnits);
}

// The link-click report needs the command first (letter case aside) and a game id that is not 0.
TEST(OfflineTipReportsTest, LinkClicksOfTheGameCommands) {
    struct Case {
        const char16_t* address;
        uint32_t report;  // 0: nothing reported
        int32_t gameId;
    };
    const Case cases[] = {
        {u"lumora://gotogame?GAMEID=123", 120002, 123},
        {u"LUMORA://SNSBROWSER?url=x&GameId=7", 120003, 7},
        {u"lumora://gotogame?x=1", 0, 0},
        {u"lumora://gotogame?GAMEID=0", 0, 0},
        {u"lumora://gotogame?GAMEID=abc", 0, 0},
        {u"lumora://gotogame?GAMEID=1234567890", 0, 0},
        {u"http://x.example/?to=lumora://gotogame?GAMEID=5", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(win::Utf16ToUtf8(c.address));
        const auto link = offlinetip::LinkClickOf(c.address);
        ASSERT_EQ(link.has_value(), c.report != 0);
        if (!link) continue;
        EXPECT_EQ(link->reportNumber, c.report);
        EXPECT_EQ(link->gameId, c.gameId);
    }
}

}  // namespace
