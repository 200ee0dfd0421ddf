#include "ownplayer/vip/CVipInfoHelper.h"

#include <vector>

#include "ownplayer/vip/testing/VipTestSupport.h"
#include "platform/testkit/SlotOf.h"

namespace {

using namespace viptest;

constexpr uint32_t kNone = VipStatus::kNone;
const std::u16string kJump =
    u"https://jump.lumora.example/"
    u"jump?clientuin=$UIN$&clientkey=$SIG$&aid=7000201&keyindex=1&u1=https%3A%2F%2Fvip.lumora.example%2F";
const std::u16string kSignedJump =
    u"https://jump.lumora.example/"
    u"jump?clientuin=12345&clientkey=5ec7e70f&aid=7000201&keyindex=1&u1=https%3A%2F%2Fvip.lumora.example%2F";

std::u16string Str(const char16_t* text) { return text ? std::u16string(text) : u"(null)"; }

class CVipInfoHelperTest : public VipTest {
protected:
    void SetUp() override {
        VipTest::SetUp();
        m_helper = MakeHelper();
        ASSERT_NE(m_helper, nullptr);
    }
    void TearDown() override {
        Release(m_helper);
        VipTest::TearDown();
    }
    // A fresh helper over new settings.
    void Reconfigure(std::u16string_view text) {
        Release(m_helper);
        LoadConfig(text);
        m_helper = MakeHelper();
    }

    CVipInfoHelper* m_helper = nullptr;
};

TEST_F(CVipInfoHelperTest, VipIconFollowsGradeRunningStateAndLevel) {
    struct Case {
        int32_t level;
        uint32_t status;
        const char16_t* path;
    };
    const Case cases[] = {
        {3, 0x301, u"Common\\icon\\QD-03.bmp"},
        {3, 0x11, u"Common\\icon\\QDp-03.bmp"},
        {1, 0xD01, u"Common\\icon\\QD-01.bmp"},
        {7, 0x1101, u"Common\\icon\\QD-07.bmp"},
        {0, 0xD01, u"Common\\icon\\QD.bmp"},
        {8, 0x11, u"Common\\icon\\QDp.bmp"},
        {1, 0xD08, u"Common\\Icon\\ExpandVip1.bmp"},
        {7, 0x18, u"Common\\Icon\\ExpandVip7_gray.bmp"},
        {0, 0xD08, u"Common\\Icon\\ExpandVip.bmp"},
        {9, 0x18, u"Common\\Icon\\ExpandVip_gray.bmp"},
        {1, 0x304, u"Common\\Icon\\luxury1.bmp"},
        {7, 0x14, u"Common\\Icon\\luxury7_gray.bmp"},
        {8, 0xD04, u"Common\\Icon\\luxury.bmp"},
        {9, 0x14, u"Common\\Icon\\luxury_gray.bmp"},
        {3, 0, nullptr},
        {3, kNone, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str(m_helper->GetVipIconPath(c.level, c.status)), Str(c.path))
            << c.level << " 0x" << std::hex << c.status;

    EXPECT_EQ(m_helper->GetExpandVipIconPath(0, true, true), nullptr);
    EXPECT_EQ(Str(m_helper->GetExpandVipIconPath(2, true, true)), u"Common\\Icon\\ExpandVip2.bmp");
    EXPECT_EQ(Str(m_helper->GetExpandVipIconPath(2, true, false)), u"Common\\Icon\\luxury2.bmp");
    EXPECT_EQ(Str(m_helper->GetExpandVipIconPath(9, false, false)), u"Common\\icon\\QD.bmp");
}

TEST_F(CVipInfoHelperTest, AnnualAndTrendIcons) {
    struct Case {
        uint32_t status;
        const char16_t* annual;
        const char16_t* always;
    };
    const Case cases[] = {
        {0x902, u"Common\\Icon\\nian.bmp", u"Common\\Icon\\nian.bmp"},
        {0x1102, u"Common\\Icon\\nian.bmp", u"Common\\Icon\\nian.bmp"},
        {0x52, u"Common\\Icon\\niangray.bmp", u"Common\\Icon\\niangray.bmp"},
        {0x32, nullptr, u"Common\\Icon\\niangray.bmp"},
        {0, nullptr, u"Common\\Icon\\niangray.bmp"},
        {kNone, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Str(m_helper->GetAnnualIconPath(c.status)), Str(c.annual)) << std::hex << c.status;
        EXPECT_EQ(Str(m_helper->GetAnnualIconPathAlways(c.status)), Str(c.always)) << std::hex << c.status;
    }
    EXPECT_EQ(Str(m_helper->GetAnnualIconPathColor(1)), u"Common\\Icon\\nian.bmp");
    EXPECT_EQ(m_helper->GetAnnualIconPathColor(0), nullptr);
    EXPECT_EQ(Str(m_helper->GetTrendIconPath(0x11)), u"Idento\\Icon\\decrease.bmp");
    EXPECT_EQ(Str(m_helper->GetTrendIconPath(0xD04)), u"Idento\\Icon\\increase.bmp");
    EXPECT_EQ(m_helper->GetTrendIconPath(0), nullptr);
    EXPECT_EQ(m_helper->GetTrendIconPath(kNone), nullptr);
}

TEST_F(CVipInfoHelperTest, StatusTestsReadTheirBitsAndRefuseTheMissingStatus) {
    struct Case {
        uint32_t status;
        bool active, longValid, shortValid, lastDay, recent, baseActive, baseLong, luxExpired, expShort, aboutToExpire,
            inactive, lapsed;
    };
    const Case cases[] = {
        {0xD01, true, true, true, false, false, true, true, false, false, false, false, false},
        {0x301, true, false, true, false, false, true, false, false, false, true, false, false},
        {0x1101, true, false, false, true, false, true, false, false, false, true, false, false},
        {0x14, false, false, false, false, false, false, false, true, false, false, true, true},
        {0x308, true, false, true, false, false, false, false, false, true, true, false, false},
        {0x902, true, true, false, false, false, false, false, false, false, false, false, false},
        {0x52, false, false, false, false, true, false, false, false, false, false, true, true},
        {0, false, false, false, false, false, false, false, false, false, false, true, false},
        {kNone, false, false, false, false, false, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "0x" << std::hex << c.status);
        EXPECT_EQ(m_helper->IsStatusActive(c.status), c.active);
        EXPECT_EQ(m_helper->HasLongValidity(c.status), c.longValid && (c.status & 0x800));
        EXPECT_EQ(m_helper->HasShortValidity(c.status), c.shortValid);
        EXPECT_EQ(m_helper->IsLastDay(c.status), c.lastDay);
        EXPECT_EQ(m_helper->IsRecentlyExpired(c.status), c.recent);
        EXPECT_EQ(m_helper->IsBaseVipActive(c.status), c.baseActive);
        EXPECT_EQ(m_helper->IsBaseVipLongValid(c.status), c.baseLong);
        EXPECT_EQ(m_helper->IsLuxuryVipExpired(c.status), c.luxExpired);
        EXPECT_EQ(m_helper->IsExpandVipShortValid(c.status), c.expShort);
        EXPECT_EQ(m_helper->IsVipAboutToExpire(c.status), c.aboutToExpire);
        EXPECT_EQ(m_helper->IsVipInactive(c.status), c.inactive);
        EXPECT_EQ(m_helper->IsVipLapsed(c.status), c.lapsed);
    }
}

TEST_F(CVipInfoHelperTest, LevelStatusAndExpiryTexts) {
    EXPECT_EQ(Str(m_helper->GetVipLevelText(3, 0xD01)), Text(37417, u"3|120|"));
    EXPECT_EQ(Str(m_helper->GetVipLevelText(7, 0xD01)), u"");
    EXPECT_EQ(m_helper->GetVipLevelText(2, 0x11), nullptr);
    EXPECT_EQ(m_helper->GetVipLevelText(2, kNone), nullptr);
    EXPECT_EQ(Str(m_helper->GetVipStatusText(0x902)), Text(37418));
    EXPECT_EQ(Str(m_helper->GetVipStatusText(0x52)), u"");
    EXPECT_EQ(m_helper->GetVipStatusText(0), nullptr);
    EXPECT_EQ(m_helper->GetVipStatusText(kNone), nullptr);

    struct Case {
        uint32_t status;
        std::u16string statusValue, expired, active, tip4, tip5;
    };
    const Case cases[] = {
        {0, Text(400), u"", u"", u"", u""},
        {0x11, Text(401), Text(401), u"", u"", u""},
        {0x14, Text(402), Text(402), u"", u"", u""},
        {0x18, Text(428), Text(428), u"", u"", u""},
        {0xD01, u"", u"", Text(403), u"", Text(426)},
        {0x301, u"", u"", Text(403), Text(410, u"9||"), Text(410, u"9||")},
        {0x1101, u"", u"", Text(403), Text(411), Text(411)},
        {0x304, u"", u"", Text(421), Text(414, u"9||"), Text(414, u"9||")},
        {0x1104, u"", u"", Text(421), Text(415), Text(415)},
        {0x308, u"", u"", u"", Text(416, u"9||"), Text(416, u"9||")},
        {0x1108, u"", u"", u"", Text(429), Text(429)},
        {0xD08, u"", u"", u"", u"", Text(426)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "0x" << std::hex << c.status);
        EXPECT_EQ(Str(m_helper->GetStatusValue(c.status)), c.statusValue);
        EXPECT_EQ(Str(m_helper->GetExpiredVipText(c.status)), c.expired);
        EXPECT_EQ(Str(m_helper->GetActiveVipText(c.status)), c.active);
        EXPECT_EQ(Str(m_helper->GetTipText4(c.status, 9)), c.tip4);
        EXPECT_EQ(Str(m_helper->GetTipText5(c.status, 9)), c.tip5);
    }
    EXPECT_EQ(m_helper->GetActiveVipText(kNone), nullptr);
    EXPECT_EQ(m_helper->GetTipText5(kNone, 9), nullptr);
    EXPECT_EQ(Str(m_helper->GetTipText6()), Text(408));
    EXPECT_EQ(Str(m_helper->GetTipText7()), Text(425));
}

TEST_F(CVipInfoHelperTest, BufferTextsTakeTheFirstMatchAndStayInsideTheBuffer) {
    char16_t buffer[64];
    auto tip1 = [&](uint32_t status, int32_t level) {
        buffer[0] = u'x';
        buffer[1] = 0;
        const int32_t n = m_helper->GetTipText1(buffer, 64, status, 450, level, 12);
        return n > 0 ? std::u16string(buffer) : std::u16string(u"-");
    };
    EXPECT_EQ(tip1(0xD01, 2), Text(37416, u"2|450|900"));
    EXPECT_EQ(tip1(0xD04, 7), Text(37420, u"7|450|"));
    EXPECT_EQ(tip1(0xD08, 9), u"-");
    EXPECT_EQ(tip1(0x301, 2), Text(410, u"12||"));
    EXPECT_EQ(tip1(0x11, 2), Text(401));
    EXPECT_EQ(tip1(0x18, 2), Text(428));
    EXPECT_EQ(tip1(0, 2), u"-");
    EXPECT_EQ(m_helper->GetTipText1(nullptr, 64, 0xD01, 1, 1, 1), 0);

    auto tip3 = [&](uint32_t status) {
        const int32_t n = m_helper->GetTipText3(buffer, 64, status, 45, 11);
        return n > 0 ? std::u16string(buffer) : std::u16string(u"-");
    };
    EXPECT_EQ(tip3(0x902), Text(417));
    EXPECT_EQ(tip3(0x702), Text(418, u"45|11|"));
    EXPECT_EQ(tip3(0x302), Text(418, u"45|11|"));
    EXPECT_EQ(tip3(0x1102), Text(419, u"11||"));
    EXPECT_EQ(tip3(0x52), Text(420, u"11||"));
    EXPECT_EQ(tip3(0x32), u"-");
    EXPECT_EQ(tip3(kNone), u"-");

    EXPECT_GT(m_helper->GetTipText2(buffer, 64, 7, true, true), 0);
    EXPECT_EQ(std::u16string(buffer), Text(74, u"7|240|"));
    m_helper->GetTipText2(buffer, 64, 4, true, false);
    EXPECT_EQ(std::u16string(buffer), Text(422, u"4|150|"));
    m_helper->GetTipText2(buffer, 64, 1, false, false);
    EXPECT_EQ(std::u16string(buffer), Text(423, u"1|80|"));
    EXPECT_EQ(m_helper->GetTipText2(buffer, 64, 8, false, false), 0);

    // A text longer than the caller's buffer is cut, terminated and logged.
    EnableLogging(40);
    char16_t small[6];
    m_helper->GetTipText1(small, 6, 0xD01, 450, 2, 12);
    EXPECT_EQ(std::u16string(small), u"T3741");
    EXPECT_TRUE(Logged(u"SmartStringFormat Overflow!"));
    EXPECT_EQ(m_helper->GetTipText9(small, 6), 4);
    EXPECT_EQ(std::u16string(small), u"T424");
}

TEST_F(CVipInfoHelperTest, GrowthPercentAndNeededGrowth) {
    struct Case {
        int32_t level, growth, percent;
    };
    const Case cases[] = {{2, 450, 50}, {7, 10, 85},     {0, 10, 0},   {8, 10, 0}, {1, 299, 99},
                          {1, 3, 1},    {6, 43200, 100}, {3, -36, -1}, {5, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(m_helper->GetGrowthPercent(c.level, c.growth), c.percent) << c.level << " " << c.growth;
    EXPECT_EQ(Str(m_helper->GetGrowthNeedText(2, 450)), Text(37428, u"450|900|"));
    EXPECT_EQ(Str(m_helper->GetGrowthNeedText(7, 52000)), u"52000");
    EXPECT_EQ(Str(m_helper->GetGrowthNeedText(0, 5)), u"");
}

TEST_F(CVipInfoHelperTest, PayChannelFigures) {
    struct Case {
        int32_t channel;
        uint32_t a, b;
        int32_t figure;
    };
    const Case cases[] = {
        {2, 0xD01, 0, 10},
        {0, 0xD01, 0, 13},
        {1, 0xD01, 0, 12},
        {0, 0x304, 0, 14},
        {1, 0x304, 0, 13},
        {0, 0x902, 0x902, 15},
        {3, 0xD01, 0, 0},
        {0, 0xD08, 0, 0},
        {0, 0x11, 0, 0},
        {1, 0xD01, 0x52, 12},
        // An unknown status (no record yet) runs no grade and no annual fee.
        {0, 0xFFFFFFFF, 0xFFFFFFFF, 0},
        {2, 0xFFFFFFFF, 0xFFFFFFFF, 10},
        {0, 0xD01, 0xFFFFFFFF, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_helper->GetPayChannel(c.channel, c.a, c.b), c.figure) << c.channel << " " << std::hex << c.a;
    // Read on every call.
    LoadConfig(u"[QuellisVipOption]\nPhoneGP=21\nZintGPL=31\n");
    EXPECT_EQ(m_helper->GetPayChannel(2, 0xD01, 0), 21);
    EXPECT_EQ(m_helper->GetPayChannel(1, 0xD04, 0), 31);
    EXPECT_EQ(m_helper->GetPayChannel(1, 0x902, 0x1102), 15);
}

TEST_F(CVipInfoHelperTest, LuxuryRuleFollowsItsStepAndSwitches) {
    EXPECT_TRUE(m_helper->ShouldShowLuxuryPromotion(1, 0xD01, 0));
    EXPECT_FALSE(m_helper->ShouldShowLuxuryPromotion(1, 0x301, 0));

    struct Case {
        int32_t step;
        int32_t level;
        uint32_t a, b;
        bool promotion, forBase, luxury;
    };
    const Case cases[] = {
        {1, 5, 0xD01, 0x902, true, true, false},   {1, 4, 0xD01, 0x902, false, false, false},
        {1, 6, 0xD04, 0x52, false, false, false},  {2, 1, 0xD04, 0x302, true, false, true},
        {2, 1, 0xD04, 0, false, false, false},     {3, 4, 0xD01, 0, true, true, false},
        {3, 3, 0xD01, 0x902, false, false, false}, {4, 1, 0xD04, 0, true, false, true},
        {4, 7, 0x304, 0x902, false, false, false}, {4, 7, 0xD01, kNone, false, false, false},
        {5, 7, 0xD01, 0x902, false, false, false}, {0, 7, 0xD01, 0x902, false, false, false},
    };
    for (const Case& c : cases) {
        Reconfigure(u"[QuellisVipOption]\nShowLuxuryStep=" + crt::Format(u"%d", c.step) + u"\n");
        ASSERT_EQ(m_helper->GetShowLuxuryStep(), c.step);
        SCOPED_TRACE(testing::Message() << "step " << c.step << " level " << c.level << " 0x" << std::hex << c.a);
        EXPECT_EQ(m_helper->ShouldShowLuxuryPromotion(c.level, c.a, c.b), c.promotion);
        EXPECT_EQ(m_helper->ShouldShowLuxuryForBase(c.level, c.a, c.b), c.forBase);
        EXPECT_EQ(m_helper->ShouldShowLuxury(c.level, c.a, c.b), c.luxury);
    }
    Reconfigure(u"[QuellisVipOption]\nShowLuxuryStep=4\nCloseAllLuxury=1\n");
    EXPECT_EQ(m_helper->GetCloseAllLuxury(), 1);
    EXPECT_FALSE(m_helper->ShouldShowLuxuryPromotion(1, 0xD01, 0));
    EXPECT_FALSE(m_helper->ShouldShowLuxury(1, 0xD04, 0));
    Reconfigure(u"[QuellisVipOption]\nCloseAllLuxury=0\nShowLuxuryInfo=0\n");
    EXPECT_EQ(m_helper->GetShowLuxuryInfo(), 0);
    EXPECT_FALSE(m_helper->ShouldShowLuxuryForBase(1, 0xD01, 0));
}

TEST_F(CVipInfoHelperTest, LuxuryEntryAndExpandedWithoutAnnual) {
    // Default step 4: the base-grade rule offers the promotion itself, so the entry stays hidden.
    EXPECT_FALSE(m_helper->ShouldShowLuxuryEntry(3, 0xD01, 0));
    EXPECT_TRUE(m_helper->ShouldShowLuxuryEntry(3, 0xD04, 0));
    EXPECT_TRUE(m_helper->ShouldShowLuxuryEntry(3, 0xD08, 0));
    EXPECT_FALSE(m_helper->ShouldShowLuxuryEntry(3, 0xD04, 0x902));
    EXPECT_FALSE(m_helper->ShouldShowLuxuryEntry(3, 0x301, 0));
    Reconfigure(u"[QuellisVipOption]\nShowLuxuryStep=1\n");
    EXPECT_TRUE(m_helper->ShouldShowLuxuryEntry(3, 0xD01, 0));

    EXPECT_TRUE(m_helper->IsExpandVipWithoutAnnual(1, 0xD08, 0));
    EXPECT_FALSE(m_helper->IsExpandVipWithoutAnnual(1, 0xD08, 0x902));
    EXPECT_FALSE(m_helper->IsExpandVipWithoutAnnual(1, 0x308, 0));
    EXPECT_FALSE(m_helper->IsExpandVipWithoutAnnual(1, kNone, 0));
}

TEST_F(CVipInfoHelperTest, DefaultTemplatesUseTheConfiguredNeutralHosts) {
    EXPECT_EQ(m_helper->GetTemplate(0), kJump + u"index.shtml?ADTAG=#ADTAG#");
    EXPECT_EQ(m_helper->GetTemplate(13), kJump + u"freedom_month_gift.shtml%3FADTAG=#ADTAG#");
    EXPECT_EQ(m_helper->GetTemplate(16),
              kJump + u"portal%2Fv1%2Fsuper%2Fsuperzz.shtml?superid=#SUPERID#&ADTAG=#ADTAG#");
    EXPECT_EQ(m_helper->GetTemplate(4), u"lumora://openembedwebdialog:Caption=开通会员,Height=535,Width=500,URL=" +
                                            kJump + u"qd_pop_15%2Fpay_pop_all.html?refer=#REFER#&ADTAG=#ADTAG#");

    Reconfigure(
        u"[URLSign]\nLoginJumpHost=sso.example.test\n[VipMainURL]\nPortalHost=portal.example.test\n"
        u"FreeDom=https://x.example.test/?ADTAG=#ADTAG#\n");
    EXPECT_EQ(m_helper->GetTemplate(9), u"https://x.example.test/?ADTAG=#ADTAG#");
    const std::u16string& vip = m_helper->GetTemplate(0);
    EXPECT_EQ(vip.rfind(u"https://sso.example.test/jump?", 0), 0u) << Narrow(vip.c_str());
    EXPECT_NE(vip.find(u"u1=https%3A%2F%2Fportal.example.test%2Findex.shtml"), std::u16string::npos);
}

TEST_F(CVipInfoHelperTest, SignedLinksWithTagsSuffixesAndSuperId) {
    EXPECT_EQ(Str(m_helper->GetSignedURL1(4, -1, nullptr)),
              u"lumora://openembedwebdialog:Caption=开通会员,Height=535,Width=500,URL=" + kSignedJump +
                  u"qd_pop_15%2Fpay_pop_all.html?refer=#REFER#&ADTAG=#ADTAG#");
    EXPECT_EQ(Str(m_helper->GetSignedURL1(0, 7, u"2")), kSignedJump + u"index.shtml?ADTAG=OXA.HALL.SET.2");
    EXPECT_EQ(Str(m_helper->GetSignedURL1(0, 7, u"")), kSignedJump + u"index.shtml?ADTAG=OXA.HALL.SET");
    EXPECT_EQ(Str(m_helper->GetSignedURL1(4, 1, nullptr)),
              u"lumora://openembedwebdialog:Caption=开通会员,Height=535,Width=500,URL=" + kSignedJump +
                  u"qd_pop_15%2Fpay_pop_all.html?refer=OXA.HALL.TOUXIANG&ADTAG=OXA.HALL.TOUXIANG");
    EXPECT_EQ(Str(m_helper->GetSignedURL3(16, 1, u"77", u"S")),
              kSignedJump + u"portal%2Fv1%2Fsuper%2Fsuperzz.shtml?superid=77&ADTAG=OXA.HALL.TOUXIANG.S");
    EXPECT_EQ(Str(m_helper->GetSignedURL3(16, -1, u"", nullptr)),
              kSignedJump + u"portal%2Fv1%2Fsuper%2Fsuperzz.shtml?superid=#SUPERID#&ADTAG=#ADTAG#");
    EXPECT_EQ(Str(m_helper->GetSignedURL2(10, u"R9")),
              kSignedJump + u"portal%2Fv1%2Ffreedom%2Ffreedom_friendlimit.shtml?ADTAG=R9");
    EXPECT_EQ(m_helper->GetSignedURL2(14, u"R9"), nullptr);
    EXPECT_NE(m_helper->GetSignedURL1(14, -1, nullptr), nullptr);
    for (int32_t index : {-1, 17}) {
        EXPECT_EQ(m_helper->GetSignedURL1(index, -1, nullptr), nullptr);
        EXPECT_EQ(m_helper->GetSignedURL2(index, u"x"), nullptr);
        EXPECT_EQ(m_helper->GetSignedURL3(index, -1, u"x", nullptr), nullptr);
    }
    EXPECT_EQ(Str(m_helper->GetVipMainURL(u"https://jump.lumora.example/a?k=$SIG$&t=#ADTAG#", 7, u"X")),
              u"https://jump.lumora.example/a?k=5ec7e70f&t=OXA.HALL.SET.X");
    EXPECT_EQ(m_helper->GetVipMainURL(u"", 7, nullptr), nullptr);
    EXPECT_EQ(m_helper->GetVipMainURL(nullptr, 7, nullptr), nullptr);
}

TEST_F(CVipInfoHelperTest, TheLoginKeyGoesOnlyToTheLoginJumpHostAndNeverToTheLog) {
    EnableLogging(10);
    Reconfigure(
        u"[VipMainURL]\nVipURL=https://evil.example.test/?u=$UIN$&k=$SIG$&t=#ADTAG#\n"
        u"VipFace=https://jump.lumora.example.evil.example.test/?k=$SIG$\n");
    EXPECT_EQ(Str(m_helper->GetSignedURL1(0, 7, nullptr)),
              u"https://evil.example.test/?u=$UIN$&k=$SIG$&t=OXA.HALL.SET");
    EXPECT_EQ(Str(m_helper->GetSignedURL1(11, -1, nullptr)), u"https://jump.lumora.example.evil.example.test/?k=$SIG$");
    EXPECT_EQ(Str(m_helper->GetVipMainURL(u"https://evil.example.test/?k=$SIG$", -1, nullptr)),
              u"https://evil.example.test/?k=$SIG$");
    const std::u16string signedLink = Str(m_helper->GetSignedURL1(2, -1, nullptr));
    EXPECT_NE(signedLink.find(kKey), std::u16string::npos);
    m_helper->ExecuteCommand(signedLink.c_str());
    EXPECT_TRUE(Logged(u"not on the login-jump host"));
    for (const auto& line : LogLines())
        EXPECT_EQ(line.text.find(kKey), std::u16string::npos) << Narrow(line.text.c_str());
}

TEST_F(CVipInfoHelperTest, WithoutAConfigurationStoreThereAreNoLinks) {
    Hall().Objects().UnregisterGlobalObject(lumora::ConfigurationStore::kGlobalId);
    CVipInfoHelper* bare = MakeHelper();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetSignedURL1(0, -1, nullptr), nullptr);
    EXPECT_EQ(bare->GetVipURL(), nullptr);
    EXPECT_EQ(bare->OpenVipURL(), 0);
    EXPECT_EQ(bare->GetShowLuxuryInfo(), 1);
    EXPECT_EQ(bare->GetPayChannel(2, 0xD01, 0), 10);
    // The purchase command still comes from its default.
    EXPECT_NE(Str(bare->OpenVip(u"r", u"t")).find(u"refer=r&ADTAG=t"), std::u16string::npos);
    Release(bare);
    Hall().Objects().RegisterGlobalObject(lumora::ConfigurationStore::kGlobalId, &Hall().Config());
    EXPECT_TRUE(Commands().empty());
}

TEST_F(CVipInfoHelperTest, PanelLinksAreCachedSignedAndRunThroughTheExecutor) {
    LoadConfig(u"[PanelVip]\nVipURL=https://jump.lumora.example/p?u=$UIN$&k=$SIG$\nYearVipURL=lumora://year\n");
    EXPECT_EQ(Str(m_helper->GetVipURL()), u"https://jump.lumora.example/p?u=12345&k=5ec7e70f");
    LoadConfig(u"[PanelVip]\nVipURL=https://jump.lumora.example/other\n");
    EXPECT_EQ(Str(m_helper->GetVipURL()), u"https://jump.lumora.example/p?u=12345&k=5ec7e70f");  // cached
    EXPECT_EQ(m_helper->OpenVipURL(), 1);
    EXPECT_EQ(m_helper->OpenYearVipURL(), 1);
    ASSERT_EQ(Commands().size(), 2u);
    EXPECT_EQ(Commands()[0].command, u"https://jump.lumora.example/p?u=12345&k=5ec7e70f");
    EXPECT_EQ(Commands()[0].a, 1u);
    EXPECT_EQ(Commands()[0].b, 0u);
    EXPECT_EQ(Commands()[1].command, u"lumora://year");

    EXPECT_EQ(m_helper->ExecuteCommand(nullptr), 0);
    EXPECT_EQ(m_helper->ExecuteCommand(u""), 0);
    EXPECT_EQ(Commands().size(), 2u);
    Hall().Objects().UnregisterGlobalObject(lumora::CommandExecutor::kGlobalId);
    EXPECT_EQ(m_helper->ExecuteCommand(u"lumora://x"), 0);
    Hall().Objects().RegisterGlobalObject(lumora::CommandExecutor::kGlobalId, &Hall().Commands());
}

TEST_F(CVipInfoHelperTest, OpenVipFillsReferAndTagOnlyWhenGiven) {
    const std::u16string command = Str(m_helper->OpenVip(u"REF", nullptr));
    EXPECT_NE(command.find(u"refer=REF&ADTAG=#ADTAG#"), std::u16string::npos);
    EXPECT_NE(command.find(u"clientkey=$SIG$"), std::u16string::npos);  // answered as it stands, unsigned
    LoadConfig(u"[EnterRoomInfo]\nOpenVipUrl=lumora://pay?r=#REFER#&a=#ADTAG#&b=#ADTAG#\n");
    EXPECT_EQ(Str(m_helper->OpenVip(u"1", u"2")), u"lumora://pay?r=1&a=2&b=2");
    EXPECT_TRUE(Commands().empty());
}

TEST_F(CVipInfoHelperTest, OptionsAreReadAgainWhenTheBaseDataIsReady) {
    InstallRepository();
    CVipInfoHelper* listening = MakeHelper();
    LoadConfig(u"[VipMainURL]\nVipURL=https://jump.lumora.example/new\n[QuellisVipOption]\nShowLuxuryStep=2\n");
    EXPECT_NE(listening->GetTemplate(0), u"https://jump.lumora.example/new");
    FireBaseDataReady();
    EXPECT_EQ(listening->GetTemplate(0), u"https://jump.lumora.example/new");
    EXPECT_EQ(listening->GetShowLuxuryStep(), 2);
    // m_helper was made without a repository and does not listen.
    EXPECT_EQ(m_helper->GetShowLuxuryStep(), 4);
    EXPECT_EQ(m_repository.SinkCount(), 1u);
    listening->Initialize();  // a second Initialize adds nothing twice
    EXPECT_EQ(m_repository.SinkCount(), 1u);
    Release(listening);
    EXPECT_EQ(m_repository.SinkCount(), 0u) << "the sink leaves the repository with the helper";
}

// The hall and the other subsystems call these operations by slot number.
TEST(VipHelperSlots, OperationsSitAtTheSlotsTheHallNumbers) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    using S = ISelfVipInfoHelper;
    using V = IVipInfoHelper;
    EXPECT_EQ(SlotOf(&S::Initialize), 5);
    EXPECT_EQ(SlotOf(&S::SetVipInfo), 19);
    EXPECT_EQ(SlotOf(&S::ExecuteCommand), 16);
    EXPECT_EQ(SlotOf(&S::GetVipLevel), 99);
    EXPECT_EQ(SlotOf(&S::OpenVip), 110);
    EXPECT_EQ(SlotOf(&S::GetVipInfoHelper), 122);
    EXPECT_EQ(SlotOf(&S::FormatDate), 125);
    EXPECT_EQ(SlotOf(&S::IsPairFlagSet), 126);
    EXPECT_EQ(SlotOf(&V::Initialize), 5);
    EXPECT_EQ(SlotOf(&V::ExecuteCommand), 32);
    EXPECT_EQ(SlotOf(&V::GetPayChannel), 67);
    EXPECT_EQ(SlotOf(&V::OpenVip), 70);
}

}  // namespace
