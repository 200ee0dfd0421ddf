#include "ownplayer/vip/CSelfVipInfoHelper.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "ownplayer/vip/testing/VipTestSupport.h"

namespace {

using namespace viptest;

constexpr uint32_t kNone = VipStatus::kNone;

std::u16string Str(const char16_t* text) { return text ? std::u16string(text) : u"(null)"; }

// The fields of a VIP record that the statuses are computed from.
struct Figures {
    int32_t growth = 500;
    int32_t level = 3;
    uint8_t member = 1;
    uint8_t luxury = 0;
    uint8_t expanded = 0;
    int32_t baseDays = 100;
    int32_t luxuryDays = 0;
    int32_t expandedDays = 0;
    uint32_t baseEnd = 1000, luxuryEnd = 2000, expandedEnd = 3000;
    uint8_t annual = 0;
    uint8_t noAnnual = 1;
    int32_t annualDays = 0;
    int32_t annualDayCount = 0;
};

UserVipInfo Record(const Figures& f) {
    UserVipInfo r;
    r.Set<UserVipInfo::GrowthValue>(f.growth);
    r.Set<UserVipInfo::VipLevel>(f.level);
    r.Set<UserVipInfo::MemberFlag>(f.member);
    r.Set<UserVipInfo::LuxuryFlag>(f.luxury);
    r.Set<UserVipInfo::ExpandedFlag>(f.expanded);
    r.Set<UserVipInfo::BaseDaysLeft>(f.baseDays);
    r.Set<UserVipInfo::LuxuryDaysLeft>(f.luxuryDays);
    r.Set<UserVipInfo::ExpandedDaysLeft>(f.expandedDays);
    r.Set<UserVipInfo::BaseEnd>(f.baseEnd);
    r.Set<UserVipInfo::LuxuryEnd>(f.luxuryEnd);
    r.Set<UserVipInfo::ExpandedEnd>(f.expandedEnd);
    r.Set<UserVipInfo::AnnualFlag>(f.annual);
    r.Set<UserVipInfo::NoAnnualFlag>(f.noAnnual);
    r.Set<UserVipInfo::AnnualDaysLeft>(f.annualDays);
    r.Set<UserVipInfo::AnnualDayCount>(f.annualDayCount);
    return r;
}

// Local dates come from a fixed zone for the length of a test.
class FixedZone {
public:
    explicit FixedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~FixedZone() {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

class CSelfVipInfoHelperTest : public VipTest {
protected:
    void SetUp() override {
        VipTest::SetUp();
        m_self = Create<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
        ASSERT_NE(m_self, nullptr);
        ASSERT_TRUE(m_self->Initialize());
    }
    void TearDown() override {
        Release(m_self);
        VipTest::TearDown();
    }
    void Feed(const Figures& f) {
        const UserVipInfo record = Record(f);
        m_self->SetVipInfo(&record);
    }

    CSelfVipInfoHelper* m_self = nullptr;
};

TEST_F(CSelfVipInfoHelperTest, BeforeAnyRecordNothingIsKnown) {
    EXPECT_EQ(m_self->GetVipStatus(), kNone);
    EXPECT_EQ(m_self->GetAnnualStatus(), kNone);
    EXPECT_TRUE(m_self->IsVipInfoPending());
    EXPECT_TRUE(m_self->IsVipInfoPending2());
    EXPECT_TRUE(m_self->IsNotVip());
    EXPECT_FALSE(m_self->IsNeverVip());
    EXPECT_FALSE(m_self->IsNeverAnnual());
    EXPECT_EQ(m_self->GetVipLevel(), -1);
    EXPECT_EQ(m_self->GetDaysLeft(), -1);
    EXPECT_EQ(m_self->GetAnnualMonths(), -1);
    EXPECT_EQ(m_self->IsOwnPlayer(), 1);
    EXPECT_EQ(m_self->GetVipIconPath(), nullptr);
    EXPECT_EQ(m_self->GetAnnualIconPath(), nullptr);
    EXPECT_EQ(m_self->GetStartDateText(), nullptr);
    EXPECT_EQ(m_self->GetOwnVipPageURL(7), nullptr);
    EXPECT_FALSE(m_self->IsBaseVipActive());
    EXPECT_FALSE(m_self->IsAnnualActive());
    EXPECT_FALSE(m_self->ShouldShowLuxuryPromotion());
    m_self->SetVipInfo(nullptr);
    EXPECT_EQ(m_self->GetVipStatus(), kNone);
}

TEST_F(CSelfVipInfoHelperTest, MembershipStatusByGradeAndDaysLeft) {
    struct Case {
        const char* name;
        Figures f;
        uint32_t status;
        int32_t days;
    };
    auto base = [](int32_t days) {
        Figures f;
        f.baseDays = days;
        return f;
    };
    Figures both;
    both.luxury = 1;
    both.expanded = 1;
    both.luxuryDays = 40;
    both.expandedDays = 20;
    Figures luxury;
    luxury.luxury = 1;
    luxury.luxuryDays = 0;
    Figures expanded;
    expanded.expanded = 1;
    expanded.expandedDays = 62;
    Figures never;
    never.member = 0;
    never.growth = 0;
    Figures formerLuxury;
    formerLuxury.member = 0;
    formerLuxury.baseEnd = formerLuxury.luxuryEnd = 2000;
    Figures formerExpanded = formerLuxury;
    formerExpanded.expandedEnd = 2000;
    Figures formerBase;
    formerBase.member = 0;
    Figures levelZero = base(100);
    levelZero.level = 0;
    Figures negativeGrowth = base(100);
    negativeGrowth.growth = -1;
    const Case cases[] = {
        {"base 0", base(0), 0x1101, 0},
        {"base 30", base(30), 0x301, 30},
        {"base 31", base(31), 0xD01, 31},
        {"base 61", base(61), 0xD01, 61},
        {"base -5", base(-5), 0x301, -5},
        {"base -31", base(-31), 0x301, -31},
        {"expanded wins", both, 0x308, 20},
        {"luxury last day", luxury, 0x1104, 0},
        {"expanded long", expanded, 0xD08, 62},
        {"never", never, 0, -1},
        {"former luxury", formerLuxury, 0x14, -1},
        {"former expanded", formerExpanded, 0x18, -1},
        {"former base", formerBase, 0x11, -1},
        {"level 0", levelZero, 0, -1},
        {"growth -1", negativeGrowth, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSelfVipInfoHelper* self = Create<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
        ASSERT_NE(self, nullptr);
        const UserVipInfo record = Record(c.f);
        self->SetVipInfo(&record);
        EXPECT_EQ(self->GetVipStatus(), c.status);
        EXPECT_EQ(self->GetDaysLeft(), c.days);
        EXPECT_EQ(self->GetDaysLeft2(), c.days);
        EXPECT_EQ(self->GetVipLevel(), c.f.level);
        EXPECT_EQ(self->GetGrowthValue(), c.f.growth);
        if (c.status == 0) {
            EXPECT_EQ(self->GetAnnualStatus(), 0u);
            EXPECT_TRUE(self->IsNeverVip());
            EXPECT_TRUE(self->IsNotVip());
            EXPECT_FALSE(self->IsVipInfoPending());
        }
        Release(self);
    }
}

TEST_F(CSelfVipInfoHelperTest, AnnualStatusAndMonths) {
    struct Case {
        const char* name;
        uint8_t annual, noAnnual;
        int32_t annualDays, baseDays, dayCount;
        uint32_t status;
        int32_t months;
    };
    const Case cases[] = {
        {"last day", 1, 0, 0, 100, 0, 0x1102, 12},
        {"30", 1, 0, 30, 100, 0, 0x302, 12},
        {"31", 1, 0, 31, 100, 0, 0x702, 11},
        {"45", 1, 0, 45, 100, 0, 0x702, 11},
        {"61", 1, 0, 61, 100, 0, 0x702, 11},
        {"62", 1, 0, 62, 100, 0, 0x902, 10},
        {"longer than the membership", 1, 0, 120, 100, -1, 0, -1},
        {"ended long ago", 0, 0, -40, 100, 45, 0x32, 2},
        {"ended 31 days ago", 0, 0, -31, 100, 31, 0x52, 1},
        {"ended 32 days ago", 0, 0, -32, 100, 62, 0x32, 2},
        {"never shown", 0, 1, -40, 100, 45, 0, -1},
        {"negative day count", 0, 0, -5, 100, -400, 0x52, 0},
        {"lowest day count", 1, 0, INT32_MIN, 100, 0, 0x302, 69273679},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSelfVipInfoHelper* self = Create<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
        ASSERT_NE(self, nullptr);
        ASSERT_TRUE(self->Initialize());
        Figures f;
        f.annual = c.annual;
        f.noAnnual = c.noAnnual;
        f.annualDays = c.annualDays;
        f.baseDays = c.baseDays;
        f.annualDayCount = c.dayCount;
        const UserVipInfo record = Record(f);
        self->SetVipInfo(&record);
        EXPECT_EQ(self->GetAnnualStatus(), c.status);
        EXPECT_EQ(self->GetAnnualMonths(), c.months);
        EXPECT_EQ(self->GetAnnualDaysLeft(), c.annualDays);
        EXPECT_EQ(self->IsNeverAnnual(), c.status == 0);
        EXPECT_EQ(self->IsAnnualActive(), (c.status & 0x100) != 0);
        EXPECT_EQ(self->IsAnnualRecentlyExpired(), c.status == 0x52);
        Release(self);
    }
    // A non-member has no annual state at all.
    Figures never;
    never.member = 0;
    never.growth = 0;
    never.annual = 1;
    never.annualDays = 50;
    Feed(never);
    EXPECT_EQ(m_self->GetAnnualStatus(), 0u);
}

TEST_F(CSelfVipInfoHelperTest, ALaterRecordReplacesTheEarlierAndKeepsOldFiguresWhereTheRulesSaySo) {
    Figures member;
    member.baseDays = 12;
    member.annual = 1;
    member.annualDays = 10;
    Feed(member);
    EXPECT_EQ(m_self->GetVipStatus(), 0x301u);
    EXPECT_EQ(m_self->GetAnnualStatus(), 0x302u);
    Figures lapsed;
    lapsed.member = 0;
    lapsed.level = 0;
    Feed(lapsed);
    EXPECT_EQ(m_self->GetVipStatus(), 0u);
    EXPECT_EQ(m_self->GetAnnualStatus(), 0u);
    EXPECT_EQ(m_self->GetDaysLeft(), 12);
    EXPECT_EQ(m_self->GetAnnualDaysLeft(), 10);
}

TEST_F(CSelfVipInfoHelperTest, RecordFieldsItemsAndDateSnapshot) {
    UserVipInfo r = Record(Figures{});
    r.Set<UserVipInfo::ExtraValue>(-7);
    r.Set<UserVipInfo::GrowthSpeed>(9);
    r.Set<UserVipInfo::ShortValue>(0xFFFE);
    r.Set<UserVipInfo::BaseStart>(11);
    r.Set<UserVipInfo::LuxuryStart>(0xF0000001u);
    r.Set<UserVipInfo::YearBeginDate>(33);
    r.Set<UserVipInfo::YearEndDate>(44);
    r.Set<UserVipInfo::ExpandedStart>(0xFFFFFFFFu);
    r.Set<UserVipInfo::ExpandedDaysLeft>(-3);
    r.bytes[UserVipInfo::kItemsOffset] = 0xA1;
    r.bytes[UserVipInfo::kItemsOffset + UserVipInfo::kItemSize * 31] = 0xB2;
    struct Case {
        int32_t stored, reported;
    };
    for (const Case c : {Case{40, 32}, Case{32, 32}, Case{5, 5}, Case{-3, 0}}) {
        r.Set<UserVipInfo::ItemCount>(c.stored);
        m_self->SetVipInfo(&r);
        int32_t count = -1;
        const uint8_t* items = m_self->GetVipItems(&count);
        EXPECT_EQ(count, c.reported) << c.stored;
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items[0], 0xA1);
        EXPECT_EQ(items[UserVipInfo::kItemSize * 31], 0xB2);
    }
    EXPECT_EQ(m_self->GetVipExtraValue(), -7);
    EXPECT_EQ(m_self->GetGrowthSpeed(), 9);
    EXPECT_EQ(m_self->GetVipShortValue(), -2);
    EXPECT_EQ(m_self->GetExpandVipStartTime(), 0xFFFFFFFFll);
    EXPECT_EQ(m_self->GetExpandVipDaysLeft(), -3);

    VipDateInfo date;
    date.bytes.fill(0xCC);
    EXPECT_EQ(m_self->GetVipDateInfo(&date), &date);
    EXPECT_EQ(date.Get<VipDateInfo::StartTime>(), 11u);
    EXPECT_EQ(date.Get<VipDateInfo::EndTime>(), 1000u);
    EXPECT_EQ(date.Get<VipDateInfo::YearBeginDate>(), 33u);
    EXPECT_EQ(date.Get<VipDateInfo::YearEndDate>(), 44u);
    EXPECT_EQ(date.Get<VipDateInfo::GrowthSpeed>(), 9);
    EXPECT_EQ(date.Get<VipDateInfo::HighestGrowthSpeed>(), 15);
    EXPECT_EQ(date.Get<VipDateInfo::LuxuryStartTime>(), 0xF0000001ull);
    EXPECT_EQ(date.Get<VipDateInfo::LuxuryEndTime>(), 2000ull);
    EXPECT_EQ(date.Get<VipDateInfo::ExtraValue>(), 0xFFFE);
    for (size_t i = 42; i < 48; ++i) EXPECT_EQ(date.bytes[i], 0xCC) << i;  // unused bytes untouched
    EXPECT_EQ(m_self->GetVipDateInfo(nullptr), nullptr);

    const uint32_t pair[2] = {5, 1};
    m_self->SetVipPair(pair);
    EXPECT_TRUE(m_self->IsPairFlagSet());
    m_self->SetVipPair(nullptr);
    EXPECT_TRUE(m_self->IsPairFlagSet());
}

TEST_F(CSelfVipInfoHelperTest, DatesAreLocalWithoutPadding) {
    FixedZone zone("CST-8");
    EXPECT_EQ(m_self->FormatDate(-1), nullptr);
    EXPECT_EQ(Str(m_self->FormatDate(0)), u"1970-1-1");
    EXPECT_EQ(Str(m_self->FormatDate(1700000000)), u"2023-11-15");  // 22:13 UTC the day before
    EXPECT_EQ(Str(m_self->FormatDate(0xFFFFFFFFll)), u"2106-2-7");
    EXPECT_EQ(m_self->FormatDate(INT64_MAX), nullptr);

    Figures f;
    f.baseEnd = 1700000000;
    UserVipInfo r = Record(f);
    r.Set<UserVipInfo::BaseStart>(0);
    r.Set<UserVipInfo::LuxuryStart>(86400u * 40);
    r.Set<UserVipInfo::RecordDate>(86400u * 365);
    m_self->SetVipInfo(&r);
    EXPECT_EQ(Str(m_self->GetVipEndDateText()), u"2023-11-15");
    EXPECT_EQ(Str(m_self->GetStartDateText()), u"1970-1-1");
    EXPECT_EQ(Str(m_self->GetRecordDateText()), u"1971-1-1");
    r.Set<UserVipInfo::LuxuryFlag>(1);
    m_self->SetVipInfo(&r);
    EXPECT_EQ(Str(m_self->GetStartDateText()), u"1970-2-10");
    EXPECT_EQ(Str(m_self->GetLuxuryVipEndDateText()), u"1970-1-1");

    FixedZone west("EST5");
    EXPECT_EQ(Str(m_self->FormatDate(0)), u"1969-12-31");
}

TEST_F(CSelfVipInfoHelperTest, WithoutItsHelperForwardingAnswersNothingAndInitializeRetries) {
    RegisterModuleClass(kVipInfoHelperClassId, [] { return static_cast<IObject*>(nullptr); });
    EnableLogging(40);
    CSelfVipInfoHelper* self = Create<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
    ASSERT_NE(self, nullptr);
    EXPECT_FALSE(self->Initialize());
    EXPECT_TRUE(Logged(u"VipInfoHelper initialize failed."));
    Feed(Figures{});
    const UserVipInfo record = Record(Figures{});
    self->SetVipInfo(&record);
    EXPECT_EQ(self->GetVipStatus(), 0xD01u);  // the record is kept and evaluated all the same
    EXPECT_EQ(self->GetVipInfoHelper(), nullptr);
    EXPECT_EQ(self->GetVipIconPath(), nullptr);
    EXPECT_EQ(self->GetVipURL(), nullptr);
    EXPECT_EQ(self->GetOwnPayURL(), nullptr);
    EXPECT_EQ(self->GetTipUrl(u"https://jump.lumora.example/x", 7, 1), nullptr);
    EXPECT_EQ(self->GetExpiredKeyword(7, 1), nullptr);
    EXPECT_EQ(self->ExecuteCommand(u"lumora://x"), 0);
    EXPECT_EQ(self->GetGrowthPercent(), 0);
    EXPECT_FALSE(self->IsBaseVipActive());
    char16_t buffer[8] = u"keep";
    EXPECT_EQ(self->GetTipText1(buffer, 8), 0);
    EXPECT_EQ(std::u16string(buffer), u"keep");
    EXPECT_TRUE(Commands().empty());

    RegisterModuleClass<CVipInfoHelper>(kVipInfoHelperClassId);
    EXPECT_TRUE(self->Initialize());
    IVipInfoHelper* helper = self->GetVipInfoHelper();
    ASSERT_NE(helper, nullptr);
    EXPECT_TRUE(self->Initialize());
    EXPECT_EQ(self->GetVipInfoHelper(), helper);
    EXPECT_EQ(Str(self->GetVipIconPath()), u"Common\\icon\\QD-03.bmp");
    Release(self);  // releases its helper too; teardown finds nothing left
}

TEST_F(CSelfVipInfoHelperTest, ForwardsTheOwnFigures) {
    Figures f;
    f.level = 2;
    f.growth = 450;
    f.baseDays = 9;
    f.annual = 1;
    f.annualDays = 5;
    Feed(f);
    EXPECT_EQ(Str(m_self->GetVipIconPath()), u"Common\\icon\\QD-02.bmp");
    EXPECT_EQ(Str(m_self->GetAnnualIconPath()), u"Common\\Icon\\nian.bmp");
    EXPECT_EQ(Str(m_self->GetTipText4()), Text(410, u"9||"));
    EXPECT_EQ(m_self->GetGrowthPercent(), 50);
    EXPECT_EQ(Str(m_self->GetGrowthNeedText()), Text(37428, u"450|900|"));
    char16_t buffer[64];
    EXPECT_GT(m_self->GetTipText3(buffer, 64), 0);
    EXPECT_EQ(std::u16string(buffer), Text(418, u"5|12|"));
    EXPECT_TRUE(m_self->IsBaseVipShortValid());
    EXPECT_TRUE(m_self->IsVipAboutToExpire());
    EXPECT_TRUE(m_self->IsAnnualShortValid());
    EXPECT_FALSE(m_self->IsAnnualLongValid());
    EXPECT_EQ(m_self->ExecuteCommand(u"lumora://selfsetting:1"), 1);
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].command, u"lumora://selfsetting:1");
}

class CSelfVipInfoHelperLinkTest : public CSelfVipInfoHelperTest {
protected:
    void SetUp() override {
        VipTest::SetUp();
        LoadConfig(
            u"[VipMainURL]\n"
            u"VipURL=https://jump.lumora.example/vip?t=#ADTAG#&a=#APPID#\n"
            u"LuxuryVipURL=https://jump.lumora.example/lux?t=#ADTAG#&a=#APPID#\n"
            u"AnnualFeeURL=https://jump.lumora.example/year?t=#ADTAG#&a=#APPID#\n"
            u"PrivilegeURL=https://jump.lumora.example/priv?t=#ADTAG#&a=#APPID#\n"
            u"NewPayURL=https://jump.lumora.example/pay?r=#REFER#&t=#ADTAG#&a=#APPID#&b=#APPID#\n"
            u"ExpandVipURL=https://jump.lumora.example/sp?t=#ADTAG#&a=#APPID#\n"
            u"ExpandVipPrivURL=https://jump.lumora.example/spz?s=#SUPERID#&t=#ADTAG#&a=#APPID#\n");
        m_self = Create<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
        ASSERT_NE(m_self, nullptr);
        ASSERT_TRUE(m_self->Initialize());
    }
    // Status A from a record of the grade (1, 4 or 8), running or ended; 0 for a never-member.
    void SetGrade(uint32_t grade, bool running) {
        Figures f;
        if (grade == 0) {
            f.member = 0;
            f.growth = 0;
        } else if (!running) {
            f.member = 0;
            if (grade == 4) f.luxuryEnd = f.baseEnd;
            if (grade == 8) f.expandedEnd = f.baseEnd;
        } else {
            f.luxury = grade == 4;
            f.expanded = grade == 8;
            f.baseDays = f.luxuryDays = f.expandedDays = 40;
        }
        Feed(f);
    }
};

TEST_F(CSelfVipInfoHelperLinkTest, KeywordLinksFollowTheOwnStatus) {
    struct Case {
        uint32_t grade;
        bool running;
        std::u16string expired, upgrade, upgradeTip, renew, openYear, raise, payAction;
    };
    const std::u16string pay = u"https://jump.lumora.example/pay?r=OXA.HALL.SET";
    auto link = [&](const std::u16string& keyword) {
        const std::u16string tag = keyword.empty() ? u"OXA.HALL.SET" : u"OXA.HALL.SET." + keyword;
        return u"https://jump.lumora.example/pay?r=" + tag + u"&t=" + tag + u"&a=2000&b=2000";
    };
    const Case cases[] = {
        {0, false, link(u"NOTQUELLIS"), link(u"BUTTON"), link(u""), link(u""), link(u""), link(u""), u"OPEN"},
        {1, false, link(u"10GUOQI"), link(u"BUTTON"), link(u""), link(u""), link(u""), link(u""), u"UP"},
        {4, false, link(u"15GUOQI"), link(u"BUTTON"), link(u""), link(u""), link(u""), link(u""), u"UP"},
        {8, false, u"https://jump.lumora.example/sp?t=OXA.HALL.SET.SPGUOQI&a=2000", link(u"BUTTON"), link(u""),
         link(u""), link(u""), link(u""), u"UP"},
        {1, true, link(u""), link(u"BUTTON.10SJ"), link(u"10SJ"), link(u"10XUFEI"), link(u"10OPENYEAR"), link(u"10UP"),
         u"UP"},
        {4, true, link(u""), link(u"BUTTON.15SJ"), link(u"15SJ"), link(u"15XUFEI"), link(u"15OPENYEAR"), link(u"15UP"),
         u"XUFEI"},
        {8, true, link(u""), link(u"BUTTON"), link(u""), link(u"SPXUFEI"), link(u"SPOPENYEAR"), link(u"SPUP"),
         u"XUFEI"},
    };
    for (const Case& c : cases) {
        SetGrade(c.grade, c.running);
        SCOPED_TRACE(testing::Message() << "grade " << c.grade << (c.running ? " running" : " ended") << " 0x"
                                        << std::hex << m_self->GetVipStatus());
        EXPECT_EQ(Str(m_self->GetExpiredKeyword(7, 2000)), c.expired);
        // The upgrade keyword link leaves the application id alone.
        std::u16string upgrade = c.upgrade;
        upgrade.replace(upgrade.find(u"a=2000&b=2000"), 13, u"a=#APPID#&b=#APPID#");
        EXPECT_EQ(Str(m_self->GetUpgradeKeyword(7)), upgrade);
        EXPECT_EQ(Str(m_self->GetUpgradeTipUrl(7, 2000)), c.upgradeTip);
        EXPECT_EQ(Str(m_self->GetRenewKeyword(7, 2000)), c.renew);
        EXPECT_EQ(Str(m_self->GetOpenYearKeyword(7, 2000)), c.openYear);
        EXPECT_EQ(Str(m_self->GetRaiseKeyword(7, 2000)), c.raise);
        const std::u16string action = u"OXA.HALL.GOUWUKUANG." + c.payAction;
        EXPECT_EQ(Str(m_self->GetPayActionURL()),
                  u"https://jump.lumora.example/pay?r=" + action + u"&t=" + action + u"&a=#APPID#&b=#APPID#");
    }
    EXPECT_EQ(Str(m_self->GetRenewYearTipUrl(7, 2000)), link(u"XUFEIYEAR"));
    EXPECT_EQ(Str(m_self->GetOpenYearTipUrl(7, 2000)), link(u"OPENYEAR"));
    EXPECT_EQ(Str(m_self->GetPrivilegeTipUrl(7, 2000)), u"https://jump.lumora.example/priv?t=OXA.HALL.SET&a=2000");
    EXPECT_EQ(Str(m_self->GetAnnualFeeTipUrl(-1, 2000)), u"https://jump.lumora.example/year?t=#ADTAG#&a=2000");
}

TEST_F(CSelfVipInfoHelperLinkTest, ApplicationIdRules) {
    SetGrade(1, true);
    struct Case {
        int32_t appId;
        const char16_t* text;
    };
    // Written unsigned; ten digits or more give an empty text, so -1 clears the placeholder here.
    for (const Case c : {Case{2000, u"2000"}, Case{999999999, u"999999999"}, Case{1000000000, u""}, Case{-1, u""}}) {
        const std::u16string id(c.text);
        EXPECT_EQ(Str(m_self->GetVipTipUrl(-1, nullptr, c.appId)),
                  u"https://jump.lumora.example/vip?t=#ADTAG#&a=" + id);
        EXPECT_EQ(Str(m_self->GetLuxuryTipUrl(7, u"X", c.appId)),
                  u"https://jump.lumora.example/lux?t=OXA.HALL.SET.X&a=" + id);
        EXPECT_EQ(Str(m_self->GetAppTipUrl(7, u"42", nullptr, c.appId)),
                  u"https://jump.lumora.example/spz?s=42&t=OXA.HALL.SET&a=" + id);
    }

    // The tip link of a rich text: -1 keeps the placeholder, else only the first one is filled.
    const char16_t* tip = u"https://jump.lumora.example/tip?t=#ADTAG#&a=#APPID#&b=#APPID#";
    EXPECT_EQ(Str(m_self->GetTipUrl(tip, 7, -1)),
              u"https://jump.lumora.example/tip?t=OXA.HALL.SET.CITRIN.HHB&a=#APPID#&b=#APPID#");
    EXPECT_EQ(Str(m_self->GetTipUrl(tip, 7, 2000)),
              u"https://jump.lumora.example/tip?t=OXA.HALL.SET.CITRIN.HHB&a=2000&b=#APPID#");
    EXPECT_EQ(Str(m_self->GetTipUrl(tip, 7, 1000000000)),
              u"https://jump.lumora.example/tip?t=OXA.HALL.SET.CITRIN.HHB&a=&b=#APPID#");
    EXPECT_EQ(Str(m_self->GetTipUrl(u"https://jump.lumora.example/none", 7, 2000)),
              u"https://jump.lumora.example/none");
    EXPECT_EQ(m_self->GetTipUrl(u"", 7, 2000), nullptr);
    EXPECT_EQ(m_self->GetTipUrl(nullptr, 7, 2000), nullptr);
    SetGrade(4, true);
    EXPECT_EQ(Str(m_self->GetTipUrl(tip, 7, -1)),
              u"https://jump.lumora.example/tip?t=OXA.HALL.SET.CITRIN.SP&a=#APPID#&b=#APPID#");
    SetGrade(0, false);
    EXPECT_EQ(Str(m_self->GetTipUrl(tip, -1, -1)), std::u16string(tip));

    // A result beyond 1023 characters gives an empty text.
    const std::u16string host = u"https://jump.lumora.example/";
    std::u16string longTip = host + std::u16string(1000 - host.size(), u'x') + u"#APPID#";
    EXPECT_EQ(Str(m_self->GetTipUrl(longTip.c_str(), -1, 12345678)), longTip.substr(0, 1000) + u"12345678");
    longTip.insert(30, 20, u'y');
    EXPECT_EQ(Str(m_self->GetTipUrl(longTip.c_str(), -1, 12345678)), u"");
}

TEST_F(CSelfVipInfoHelperLinkTest, PageAndPayLinksByGrade) {
    struct Case {
        uint32_t grade;
        bool running;
        const char16_t* ownPage;
        const char16_t* ownPay;
    };
    // Before any record the status is unknown (0xFFFFFFFF), not every grade at once: the new-pay link.
    ASSERT_EQ(m_self->GetVipStatus(), 0xFFFFFFFFu);
    EXPECT_EQ(Str(m_self->GetOwnPayURL()),
              u"https://jump.lumora.example/pay?r=OXA.HALL.GOUWUCHE&t=OXA.HALL.GOUWUCHE&a=#APPID#&b=#APPID#");
    const Case cases[] = {
        {0, false, nullptr,
         u"https://jump.lumora.example/pay?r=OXA.HALL.GOUWUCHE&t=OXA.HALL.GOUWUCHE&a=#APPID#&b=#APPID#"},
        {1, true, u"https://jump.lumora.example/vip?t=OXA.HALL.SET&a=#APPID#",
         u"https://jump.lumora.example/vip?t=OXA.HALL.GOUWUCHE&a=#APPID#"},
        {4, false, u"https://jump.lumora.example/lux?t=OXA.HALL.SET&a=#APPID#",
         u"https://jump.lumora.example/lux?t=OXA.HALL.GOUWUCHE&a=#APPID#"},
        {8, true, u"https://jump.lumora.example/sp?t=OXA.HALL.SET&a=#APPID#",
         u"https://jump.lumora.example/sp?t=OXA.HALL.GOUWUCHE&a=#APPID#"},
    };
    for (const Case& c : cases) {
        SetGrade(c.grade, c.running);
        EXPECT_EQ(Str(m_self->GetOwnVipPageURL(7)), Str(c.ownPage)) << c.grade;
        EXPECT_EQ(Str(m_self->GetOwnPayURL()), Str(c.ownPay)) << c.grade;
    }
    EXPECT_EQ(Str(m_self->GetNewPayURLWithTag(u"Z")), u"https://jump.lumora.example/pay?r=Z&t=Z&a=#APPID#&b=#APPID#");
    EXPECT_EQ(Str(m_self->GetNewPayURL(7, u"Q")),
              u"https://jump.lumora.example/pay?r=OXA.HALL.SET.Q&t=OXA.HALL.SET.Q&a=#APPID#&b=#APPID#");
    EXPECT_EQ(Str(m_self->GetAnnualFeeURL(-1, u"Q")), u"https://jump.lumora.example/year?t=#ADTAG#&a=#APPID#");
    EXPECT_EQ(Str(m_self->GetExpandVipURL2(1, nullptr)),
              u"https://jump.lumora.example/sp?t=OXA.HALL.TOUXIANG&a=#APPID#");
    // Default templates signed for the own UIN.
    EXPECT_NE(Str(m_self->GetVipFriendURL(-1)).find(u"clientuin=12345&clientkey=5ec7e70f"), std::u16string::npos);
    EXPECT_NE(Str(m_self->GetNotVipGuideURL(7)).find(u"index.shtml?ADTAG=OXA.HALL.SET.TXT"), std::u16string::npos);
    EXPECT_NE(Str(m_self->GetMonthGiftURL(7, u"M")).find(u"freedom_month_gift.shtml%3FADTAG=OXA.HALL.SET.M"),
              std::u16string::npos);
    EXPECT_NE(Str(m_self->GetKickPlayerVipURLWithTag(u"K")).find(u"freedom_kickup.shtml?ADTAG=K"),
              std::u16string::npos);
    EXPECT_EQ(m_self->GetOwnVipPageURL(7) == nullptr, false);
}

}  // namespace
