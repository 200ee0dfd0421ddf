#include "core/links/URLWithSignHelper.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/links/testing/MockSignIdentity.h"
#include "platform/testkit/HallTest.h"

namespace {

using ::testing::_;
using ::testing::Invoke;
using ::testing::NiceMock;
using ::testing::Return;

constexpr char16_t kKey[] = u"00ff10abcdef";

std::u16string Replace(const char16_t* text, const char16_t* placeholder, const char16_t* with, size_t size,
                       int32_t* answer) {
    std::vector<char16_t> out(size + 1, u'#');
    *answer = URLWithSignHelper::ReplaceFirst(text, placeholder, with, out.data(), size);
    return *answer >= 0 ? std::u16string(out.data()) : std::u16string();
}

TEST(URLWithSignHelperReplaceFirst, ReplacesOnlyTheFirstOccurrenceWithinTheBuffer) {
    struct Case {
        const char16_t* text;
        const char16_t* placeholder;
        size_t size;
        int32_t answer;
        const char16_t* result;
    };
    const Case cases[] = {
        {u"a$X$b$X$", u"$X$", 64, 10, u"aYYYYYb$X$"},
        {u"$X$tail", u"$X$", 64, 9, u"YYYYYtail"},  // a match at the very start counts like any other
        {u"no placeholder", u"$X$", 64, 0, u"no placeholder"},
        {u"$X$", u"$X$", 6, 5, u"YYYYY"},
        {u"$X$", u"$X$", 5, -1, u""},  // the result must be shorter than the buffer
        {u"abcd", u"$X$", 4, -1, u""},
        {u"abc", u"", 64, -1, u""},
    };
    for (const Case& c : cases) {
        int32_t answer = 0;
        EXPECT_EQ(Replace(c.text, c.placeholder, u"YYYYY", c.size, &answer), c.result)
            << std::string(c.text, c.text + 3);
        EXPECT_EQ(answer, c.answer);
    }
    char16_t out[8];
    EXPECT_EQ(URLWithSignHelper::ReplaceFirst(nullptr, u"a", u"b", out, 8), -1);
    EXPECT_EQ(URLWithSignHelper::ReplaceFirst(u"a", u"a", nullptr, out, 8), -1);
}

TEST(URLWithSignHelperHostRule, SignsOnlyHttpsAddressesOnTheLoginJumpHost) {
    using Kind = URLWithSignHelper::JumpAddress;
    const std::u16string host = u"jump.lumora.example";
    struct Case {
        const char16_t* address;
        Kind kind;
        size_t schemeAt;
    };
    const Case cases[] = {
        {u"https://jump.lumora.example/jump?clientkey=$SIG$", Kind::kHttps, 0},
        {u"HTTPS://Jump.Lumora.Example:8080/jump?k=$SIG$", Kind::kHttps, 0},
        {u"lumora://openembedwebdialog:Caption=x,Height=1,Width=2,URL=https://jump.lumora.example/jump?k=$SIG$",
         Kind::kHttps, 59},
        // Plain http on the login-jump host: signed only once made https.
        {u"HTTP://Jump.Lumora.Example:8080/jump?k=$SIG$", Kind::kHttp, 0},
        {u"lumora://openembedwebdialog:URL=http://jump.lumora.example/jump?k=$SIG$", Kind::kHttp, 32},
        {u"https://jump.lumora.example.evil.net/?k=$SIG$", Kind::kOther, 0},
        {u"http://evil.net/?k=$SIG$", Kind::kOther, 0},
        {u"https://evil.net/?u=https://jump.lumora.example/&k=$SIG$", Kind::kOther, 0},
        {u"https://jump.lumora.example@evil.net/?k=$SIG$", Kind::kOther, 0},
        {u"https://evil.net\\@jump.lumora.example/?k=$SIG$", Kind::kOther, 0},
        {u"ftp://jump.lumora.example/?k=$SIG$", Kind::kOther, 0},
        {u"lumora://openembedwebdialog:Caption=$SIG$,URL=https://jump.lumora.example/jump", Kind::kOther, 0},
        {u"lumora://x:URL=https://jump.lumora.example/,URL=https://evil.net/?k=$SIG$", Kind::kOther, 0},
        {u"lumora://selfsetting:12?k=$SIG$", Kind::kOther, 0},
    };
    for (const Case& c : cases) {
        const std::u16string_view address(c.address);
        size_t schemeAt = 0;
        EXPECT_EQ(URLWithSignHelper::ClassifyJumpAddress(address, address.find(u"$SIG$"), host, &schemeAt), c.kind)
            << std::string(address.begin(), address.end());
        EXPECT_EQ(schemeAt, c.schemeAt) << std::string(address.begin(), address.end());
        EXPECT_EQ(URLWithSignHelper::IsLoginJumpAddress(address, address.find(u"$SIG$"), host), c.kind == Kind::kHttps);
    }
    EXPECT_FALSE(URLWithSignHelper::IsLoginJumpAddress(u"https://x/?k=$SIG$", 12, u""));
}

class URLWithSignHelperTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        ON_CALL(m_manager, GetUin()).WillByDefault(Return(123456u));
        ON_CALL(m_manager, GetSignatureHex(_, _)).WillByDefault(Invoke([](char16_t* buffer, int32_t length) {
            std::u16string_view key(kKey);
            if (length <= static_cast<int32_t>(key.size())) return false;
            key.copy(buffer, key.size());
            buffer[key.size()] = 0;
            return true;
        }));
        Hall().Objects().RegisterGlobalObject(kSignIdentityGlobalId, &m_manager);
        m_helper.SetSignLogSink([this](int32_t, const std::u16string& line) { m_lines.push_back(line); });
        m_helper.SetSignHostContext(Context());
    }
    void TearDown() override {
        Hall().Objects().UnregisterGlobalObject(kSignIdentityGlobalId);
        for (const std::u16string& line : m_lines) EXPECT_EQ(line.find(kKey), std::u16string::npos);
        HallTest::TearDown();
    }

    bool Sign(const std::u16string& address, std::u16string* result, size_t size = 1024) {
        std::vector<char16_t> out(size, u'#');
        const bool ok = m_helper.SignUrl(address.c_str(), out.data(), size, u"$UIN$", u"$SIG$");
        *result = out.data();
        return ok;
    }

    NiceMock<MockSignIdentity> m_manager;
    URLWithSignHelper m_helper;
    std::vector<std::u16string> m_lines;
};

TEST_F(URLWithSignHelperTest, FillsTheFirstUinAndSignatureOfAJumpAddress) {
    std::u16string result;
    ASSERT_TRUE(
        Sign(u"https://jump.lumora.example/jump?clientuin=$UIN$&clientkey=$SIG$&aid=7000201&keyindex=1&u1="
             u"%3A$UIN$$SIG$",
             &result));
    EXPECT_EQ(result,
              u"https://jump.lumora.example/jump?clientuin=123456&clientkey=00ff10abcdef&aid=7000201&keyindex=1"
              u"&u1=%3A$UIN$$SIG$");
}

// The key never crosses the network in clear: an http address of the login-jump host (the host
// is our own setting) is signed as https, inside a hall command too; any other stays unsigned.
TEST_F(URLWithSignHelperTest, AnHttpAddressOfTheLoginJumpHostIsSignedOnlyAsHttps) {
    EXPECT_CALL(m_manager, GetSignatureHex(_, _)).Times(3);
    std::u16string result;
    ASSERT_TRUE(Sign(u"http://Jump.Lumora.Example/jump?clientuin=$UIN$&k=$SIG$", &result));
    EXPECT_EQ(result, u"https://Jump.Lumora.Example/jump?clientuin=123456&k=00ff10abcdef");
    ASSERT_TRUE(
        Sign(u"lumora://openembedwebdialog:Caption=c,URL=HTTP://jump.lumora.example/j?ClientKey=$SIG$", &result));
    EXPECT_EQ(result,
              u"lumora://openembedwebdialog:Caption=c,URL=HTTPs://jump.lumora.example/j?ClientKey=00ff10abcdef");
    EXPECT_NE(std::find(m_lines.begin(), m_lines.end(),
                        u"URLWithSignHelper::SignUrl signs an http address of the login-jump host as https"),
              m_lines.end());
    m_lines.clear();
    EXPECT_FALSE(Sign(u"http://other.example/jump?k=$SIG$", &result));
    EXPECT_EQ(result, u"");
    EXPECT_EQ(
        m_lines,
        (std::vector<std::u16string>{
            u"URLWithSignHelper::SignUrl refused: the address is not on the login-jump host over http or https"}));
    // The longest template still fits once made https; one unit more does not.
    const std::u16string base = u"http://jump.lumora.example/jump?k=$SIG$&p=";
    const std::u16string longest = base + std::u16string(4094 - base.size(), u'a');
    EXPECT_TRUE(Sign(longest, &result, 8192));
    EXPECT_EQ(result.compare(0, 8, u"https://"), 0);
    EXPECT_FALSE(Sign(longest + u"a", &result, 8192));
    EXPECT_EQ(result, u"");
}

TEST_F(URLWithSignHelperTest, AnAddressWithoutSignatureGetsOnlyTheUinOnAnyHost) {
    std::u16string result;
    EXPECT_TRUE(Sign(u"https://other.example/page?uin=$UIN$", &result));
    EXPECT_EQ(result, u"https://other.example/page?uin=123456");
    EXPECT_TRUE(Sign(u"https://other.example/page", &result));
    EXPECT_EQ(result, u"https://other.example/page");
}

TEST_F(URLWithSignHelperTest, RefusesToSignForAnotherHostAndLeavesNoPartialResult) {
    EXPECT_CALL(m_manager, GetSignatureHex(_, _)).Times(0);
    std::u16string result;
    EXPECT_FALSE(Sign(u"https://evil.example/steal?k=$SIG$&u=$UIN$", &result));
    EXPECT_EQ(result, u"");
    EXPECT_FALSE(m_lines.empty());
}

TEST_F(URLWithSignHelperTest, LimitsTheTemplateTo4095CharactersAndTheResultToTheBuffer) {
    std::u16string result;
    const std::u16string base = u"https://jump.lumora.example/jump?k=$SIG$&p=";
    const std::u16string longest = base + std::u16string(4095 - base.size(), u'a');
    EXPECT_TRUE(Sign(longest, &result, 8192));
    EXPECT_FALSE(Sign(longest + u"a", &result, 8192));  // 4096 characters
    EXPECT_FALSE(Sign(u"", &result));
    // The signed text would not be shorter than the buffer.
    const std::u16string shortAddress = u"https://jump.lumora.example/?k=$SIG$";
    EXPECT_FALSE(Sign(shortAddress, &result, shortAddress.size() - 5 + 12));
    EXPECT_EQ(result, u"");
    EXPECT_TRUE(Sign(shortAddress, &result, shortAddress.size() - 5 + 13));
    // The UIN step works in a 4095-character buffer.
    const std::u16string wide = u"$UIN$" + std::u16string(4090, u'b');
    EXPECT_FALSE(Sign(wide, &result, 8192));
    char16_t out[8];
    EXPECT_FALSE(m_helper.SignUrl(nullptr, out, 8, u"$UIN$", u"$SIG$"));
    EXPECT_FALSE(m_helper.SignUrl(u"x", out, 8, nullptr, u"$SIG$"));
}

TEST_F(URLWithSignHelperTest, WithoutSignatureOrManagerTheAddressStaysUnsigned) {
    std::u16string result;
    EXPECT_CALL(m_manager, GetSignatureHex(_, _)).WillOnce(Return(false));
    EXPECT_FALSE(Sign(u"https://jump.lumora.example/?k=$SIG$", &result));
    Hall().Objects().UnregisterGlobalObject(kSignIdentityGlobalId);
    EXPECT_FALSE(Sign(u"https://jump.lumora.example/?u=$UIN$&k=$SIG$", &result));
    EXPECT_FALSE(Sign(u"https://jump.lumora.example/?u=$UIN$", &result));
    EXPECT_EQ(result, u"");
}

TEST_F(URLWithSignHelperTest, TheLoginJumpHostIsADeploymentSetting) {
    EXPECT_EQ(m_helper.GetLoginJumpHost(), URLWithSignHelper::kDefaultLoginJumpHost);
    LoadConfig(u"[URLSign]\nLoginJumpHost=login.test.example\n");
    m_helper.SetSignHostContext(Context());
    EXPECT_EQ(m_helper.GetLoginJumpHost(), u"login.test.example");
    std::u16string result;
    EXPECT_FALSE(Sign(u"https://jump.lumora.example/?k=$SIG$", &result));
    EXPECT_TRUE(Sign(u"https://login.test.example/jump?k=$SIG$", &result));
    EXPECT_EQ(result, u"https://login.test.example/jump?k=00ff10abcdef");
}

TEST(URLWithSignHelperTracking, PutsTheTagIntoEveryPlaceholder) {
    URLWithSignHelper helper;
    std::vector<std::u16string> lines;
    helper.SetSignLogSink([&](int32_t, const std::u16string& line) { lines.push_back(line); });
    struct Case {
        uint32_t tag;
        const char16_t* suffix;
        const char16_t* superId;
        const char16_t* address;
        bool ok;
        const char16_t* result;
    };
    const Case cases[] = {
        {7, u"2", nullptr, u"a?r=#REFER#&t=#ADTAG#&r2=#REFER#", true,
         u"a?r=OXA.HALL.SET.2&t=OXA.HALL.SET.2&r2=OXA.HALL.SET.2"},
        {1, nullptr, u"S9", u"x=#ADTAG#&s=#SUPERID#&s2=#SUPERID#", true, u"x=OXA.HALL.TOUXIANG&s=S9&s2=S9"},
        {1, u"", u"", u"x=#ADTAG#&s=#SUPERID#", true, u"x=OXA.HALL.TOUXIANG&s=#SUPERID#"},
        {6, nullptr, nullptr, u"x=#ADTAG#", true, u"x=OXA.HALL.GAMETOUXIANGTIPS.#APPID#"},
        {0, u"s", nullptr, u"x=#ADTAG#", true, u"x=.s"},
        {URLWithSignHelper::kMaxAddress, nullptr, nullptr, u"x=#ADTAG#", false, u"x=#ADTAG#"},
        {79, nullptr, nullptr, u"x=#ADTAG#", false, u"x=#ADTAG#"},
        {0xffffffffu, u"2", u"S", u"x=#ADTAG#&#SUPERID#", true, u"x=#ADTAG#&#SUPERID#"},
    };
    for (const Case& c : cases) {
        std::u16string address = c.address;
        EXPECT_EQ(helper.BuildTrackedUrl(c.tag, address, c.suffix, c.superId), c.ok) << c.tag;
        EXPECT_EQ(address, c.result) << c.tag;
    }
    EXPECT_EQ(lines.size(), 2u);  // each refused tag number is logged
}

}  // namespace
