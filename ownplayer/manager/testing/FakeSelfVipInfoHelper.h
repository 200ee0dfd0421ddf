#pragma once
// The own VIP helper (class 0x1000012) every test shares, configured by its test: questions answer
// from flags, numbers and texts (FakeVipInfoHelper.h); a record handed to SetVipInfo sets the
// level; commands are recorded; GetVipItems lists the items the test wrote. A test whose manager
// makes the helper registers the class and configures the one GetSelfVipInfoHelper answers.
#include <cstdint>
#include <string>
#include <vector>

#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "ownplayer/manager/testing/FakeVipInfoHelper.h"
#include "ownplayer/records/UserVipInfo.h"
#include "platform/sdk/Record.h"

// Not final: a test that wants gmock expectations on a few questions derives from it.
class FakeSelfVipInfoHelper
    : public ILogicObjectImpl<kSelfVipInfoHelperClassId, 1, FakeSelfVipInfoHelper, ISelfVipInfoHelper>,
      public VipHelperAnswers {
public:
    using VipItem = ByteRecord<UserVipInfo::kItemSize>;

    bool Initialize() override { return true; }
    int32_t OnRegister() override { return 1; }
    int32_t ExecuteCommand(const char16_t* command) override {
        if (!command || !*command) return 0;
        commands.push_back(command);
        return 1;
    }
    const uint8_t* GetVipItems(int32_t* count) override {
        if (count) *count = static_cast<int32_t>(items.size());
        if (!listItems) return nullptr;
        m_bytes.clear();
        for (const VipItem& item : items) m_bytes.insert(m_bytes.end(), item.bytes.begin(), item.bytes.end());
        m_bytes.resize(m_bytes.size() + 1);
        return m_bytes.data();
    }
    IVipInfoHelper* GetVipInfoHelper() override { return vipInfoHelper; }
    void GetVipInfoHelperIcon() override {}
    int32_t IsOwnPlayer() override { return Int("IsOwnPlayer"); }
    uint32_t GetVipStatus() override { return static_cast<uint32_t>(Number("GetVipStatus")); }
    uint32_t GetAnnualStatus() override { return static_cast<uint32_t>(Number("GetAnnualStatus")); }
    const char16_t* GetVipIconPath() override { return Answer("GetVipIconPath", {}, {}); }
    const char16_t* GetAnnualIconPath() override { return Answer("GetAnnualIconPath", {}, {}); }
    const char16_t* GetVipURL() override { return Answer("GetVipURL", {}, {}); }
    const char16_t* GetYearVipURL() override { return Answer("GetYearVipURL", {}, {}); }
    int32_t OpenVipURL() override { return Int("OpenVipURL"); }
    int32_t OpenYearVipURL() override { return Int("OpenYearVipURL"); }
    int32_t GetGrowthValue() override { return Int("GetGrowthValue"); }
    int32_t GetVipExtraValue() override { return Int("GetVipExtraValue"); }
    void SetVipInfo(const UserVipInfo* record) override {
        if (record) numbers["GetVipLevel"] = record->Get<UserVipInfo::VipLevel>();
    }
    void SetVipPair(const uint32_t*) override {}
    const char16_t* GetTrendIconPath() override { return Answer("GetTrendIconPath", {}, {}); }
    int32_t GetTipText1(char16_t*, int32_t) override { return Int("GetTipText1"); }
    int32_t GetTipText3(char16_t*, int32_t) override { return Int("GetTipText3"); }
    const char16_t* GetAnnualIconPathAlways() override { return Answer("GetAnnualIconPathAlways", {}, {}); }
    bool IsVipInactive() override { return Flag("IsVipInactive"); }
    bool IsVipAboutToExpire() override { return Flag("IsVipAboutToExpire"); }
    bool IsExpandVipWithoutAnnual() override { return Flag("IsExpandVipWithoutAnnual"); }
    bool ShouldShowLuxuryPromotion() override { return Flag("ShouldShowLuxuryPromotion"); }
    const char16_t* GetStatusValue() override { return Answer("GetStatusValue", {}, {}); }
    const char16_t* GetTipText4() override { return Answer("GetTipText4", {}, {}); }
    const char16_t* GetTipText6() override { return Answer("GetTipText6", {}, {}); }
    const char16_t* GetActiveVipText() override { return Answer("GetActiveVipText", {}, {}); }
    const char16_t* GetOwnVipPageURL(int32_t a0) override { return Answer("GetOwnVipPageURL", {a0}, {}); }
    const char16_t* GetAnnualFeeURL(int32_t a0, const char16_t* a1) override {
        return Answer("GetAnnualFeeURL", {a0}, {Str(a1)});
    }
    const char16_t* GetExpiredKeyword(int32_t a0, int32_t a1) override {
        return Answer("GetExpiredKeyword", {a0, a1}, {});
    }
    const char16_t* GetUpgradeKeyword(int32_t a0) override { return Answer("GetUpgradeKeyword", {a0}, {}); }
    const char16_t* GetUpgradeTipUrl(int32_t a0, int32_t a1) override {
        return Answer("GetUpgradeTipUrl", {a0, a1}, {});
    }
    const char16_t* GetRenewKeyword(int32_t a0, int32_t a1) override { return Answer("GetRenewKeyword", {a0, a1}, {}); }
    const char16_t* GetRenewYearTipUrl(int32_t a0, int32_t a1) override {
        return Answer("GetRenewYearTipUrl", {a0, a1}, {});
    }
    const char16_t* GetOpenYearKeyword(int32_t a0, int32_t a1) override {
        return Answer("GetOpenYearKeyword", {a0, a1}, {});
    }
    const char16_t* GetOpenYearTipUrl(int32_t a0, int32_t a1) override {
        return Answer("GetOpenYearTipUrl", {a0, a1}, {});
    }
    const char16_t* GetTipUrl(const char16_t* a0, int32_t a1, int32_t a2) override {
        return Answer("GetTipUrl", {a1, a2}, {Str(a0)});
    }
    const char16_t* GetPrivilegeTipUrl(int32_t a0, int32_t a1) override {
        return Answer("GetPrivilegeTipUrl", {a0, a1}, {});
    }
    const char16_t* GetRaiseKeyword(int32_t a0, int32_t a1) override { return Answer("GetRaiseKeyword", {a0, a1}, {}); }
    const char16_t* GetAnnualFeeTipUrl(int32_t a0, int32_t a1) override {
        return Answer("GetAnnualFeeTipUrl", {a0, a1}, {});
    }
    const char16_t* GetNotVipGuideURL(int32_t a0) override { return Answer("GetNotVipGuideURL", {a0}, {}); }
    const char16_t* GetVipMainPageURL(int32_t a0) override { return Answer("GetVipMainPageURL", {a0}, {}); }
    const char16_t* GetOwnPayURL() override { return Answer("GetOwnPayURL", {}, {}); }
    const char16_t* GetNewPayURLWithTag(const char16_t* a0) override {
        return Answer("GetNewPayURLWithTag", {}, {Str(a0)});
    }
    const char16_t* GetNewPayURL(int32_t a0, const char16_t* a1) override {
        return Answer("GetNewPayURL", {a0}, {Str(a1)});
    }
    const char16_t* GetLuxuryTipUrl(int32_t a0, const char16_t* a1, int32_t a2) override {
        return Answer("GetLuxuryTipUrl", {a0, a2}, {Str(a1)});
    }
    const char16_t* GetPayActionURL() override { return Answer("GetPayActionURL", {}, {}); }
    const char16_t* GetTipText7() override { return Answer("GetTipText7", {}, {}); }
    const char16_t* GetExpiredVipText() override { return Answer("GetExpiredVipText", {}, {}); }
    const char16_t* GetTipText5() override { return Answer("GetTipText5", {}, {}); }
    const char16_t* GetActiveVipText2() override { return Answer("GetActiveVipText2", {}, {}); }
    const char16_t* GetTipText8() override { return Answer("GetTipText8", {}, {}); }
    const char16_t* GetGrowthNeedText() override { return Answer("GetGrowthNeedText", {}, {}); }
    int32_t GetGrowthPercent() override { return Int("GetGrowthPercent"); }
    bool IsVipLapsed() override { return Flag("IsVipLapsed"); }
    bool ShouldShowLuxuryForBase() override { return Flag("ShouldShowLuxuryForBase"); }
    bool ShouldShowLuxuryEntry() override { return Flag("ShouldShowLuxuryEntry"); }
    int32_t GetGrowthSpeed() override { return Int("GetGrowthSpeed"); }
    int32_t GetVipShortValue() override { return Int("GetVipShortValue"); }
    bool IsNeverAnnual() override { return Flag("IsNeverAnnual"); }
    bool IsAnnualActive() override { return Flag("IsAnnualActive"); }
    bool IsAnnualLongValid() override { return Flag("IsAnnualLongValid"); }
    bool IsAnnualShortValid() override { return Flag("IsAnnualShortValid"); }
    bool IsAnnualLastDay() override { return Flag("IsAnnualLastDay"); }
    bool IsAnnualRecentlyExpired() override { return Flag("IsAnnualRecentlyExpired"); }
    bool IsNeverVip() override { return Flag("IsNeverVip"); }
    bool IsBaseVipActive() override { return Flag("IsBaseVipActive"); }
    bool IsBaseVipExpired() override { return Flag("IsBaseVipExpired"); }
    bool IsBaseVipLongValid() override { return Flag("IsBaseVipLongValid"); }
    bool IsBaseVipShortValid() override { return Flag("IsBaseVipShortValid"); }
    bool IsBaseVipLastDay() override { return Flag("IsBaseVipLastDay"); }
    bool IsLuxuryVipActive() override { return Flag("IsLuxuryVipActive"); }
    bool IsLuxuryVipExpired() override { return Flag("IsLuxuryVipExpired"); }
    bool IsLuxuryVipLongValid() override { return Flag("IsLuxuryVipLongValid"); }
    bool IsLuxuryVipShortValid() override { return Flag("IsLuxuryVipShortValid"); }
    bool IsLuxuryVipLastDay() override { return Flag("IsLuxuryVipLastDay"); }
    bool IsExpandVipActive() override { return Flag("IsExpandVipActive"); }
    bool IsExpandVipExpired() override { return Flag("IsExpandVipExpired"); }
    bool IsExpandVipLongValid() override { return Flag("IsExpandVipLongValid"); }
    bool IsExpandVipShortValid() override { return Flag("IsExpandVipShortValid"); }
    bool IsExpandVipLastDay() override { return Flag("IsExpandVipLastDay"); }
    const char16_t* GetExpandVipEndDateText() override { return Answer("GetExpandVipEndDateText", {}, {}); }
    int32_t GetExpandVipDaysLeft() override { return Int("GetExpandVipDaysLeft"); }
    const char16_t* GetExpandVipURL(int32_t a0, const char16_t* a1) override {
        return Answer("GetExpandVipURL", {a0}, {Str(a1)});
    }
    const char16_t* GetVipEndDateText() override { return Answer("GetVipEndDateText", {}, {}); }
    const char16_t* GetLuxuryVipEndDateText() override { return Answer("GetLuxuryVipEndDateText", {}, {}); }
    int32_t GetDaysLeft() override { return Int("GetDaysLeft"); }
    int32_t GetDaysLeft2() override { return Int("GetDaysLeft2"); }
    int32_t GetAnnualDaysLeft() override { return Int("GetAnnualDaysLeft"); }
    int32_t GetAnnualMonths() override { return Int("GetAnnualMonths"); }
    const char16_t* GetYearEndDateText() override { return Answer("GetYearEndDateText", {}, {}); }
    const char16_t* GetStartDateText() override { return Answer("GetStartDateText", {}, {}); }
    // -1 until a record or the test gives a level, as the own helper answers.
    int32_t GetVipLevel() override { return static_cast<int32_t>(NumberOr("GetVipLevel", -1)); }
    VipDateInfo* GetVipDateInfo(VipDateInfo*) override { return {}; }
    bool IsNotVip() override { return Flag("IsNotVip"); }
    bool IsVipInfoPending() override { return Flag("IsVipInfoPending"); }
    const char16_t* GetVipTipUrl(int32_t a0, const char16_t* a1, int32_t a2) override {
        return Answer("GetVipTipUrl", {a0, a2}, {Str(a1)});
    }
    int32_t GetShowLuxuryInfo() override { return Int("GetShowLuxuryInfo"); }
    int32_t GetCloseAllLuxury() override { return Int("GetCloseAllLuxury"); }
    const char16_t* GetEnterRoomVipURL(int32_t a0) override { return Answer("GetEnterRoomVipURL", {a0}, {}); }
    const char16_t* GetClearDullVipURL(int32_t a0) override { return Answer("GetClearDullVipURL", {a0}, {}); }
    const char16_t* GetKickPlayerVipURLWithTag(const char16_t* a0) override {
        return Answer("GetKickPlayerVipURLWithTag", {}, {Str(a0)});
    }
    const char16_t* GetKickPlayerVipURL(int32_t a0) override { return Answer("GetKickPlayerVipURL", {a0}, {}); }
    const char16_t* OpenVip(const char16_t* a0, const char16_t* a1) override {
        return Answer("OpenVip", {}, {Str(a0), Str(a1)});
    }
    bool IsVipInfoPending2() override { return Flag("IsVipInfoPending2"); }
    const char16_t* GetVipDressURL(int32_t a0) override { return Answer("GetVipDressURL", {a0}, {}); }
    const char16_t* GetFreeDomURL(int32_t a0, const char16_t* a1) override {
        return Answer("GetFreeDomURL", {a0}, {Str(a1)});
    }
    const char16_t* GetVipFriendURL(int32_t a0) override { return Answer("GetVipFriendURL", {a0}, {}); }
    const char16_t* GetVipFaceURL(int32_t a0, const char16_t* a1) override {
        return Answer("GetVipFaceURL", {a0}, {Str(a1)});
    }
    const char16_t* GetUseGiftURL(int32_t a0) override { return Answer("GetUseGiftURL", {a0}, {}); }
    const char16_t* GetMonthGiftURL(int32_t a0, const char16_t* a1) override {
        return Answer("GetMonthGiftURL", {a0}, {Str(a1)});
    }
    const char16_t* GetExpandVipURL2(int32_t a0, const char16_t* a1) override {
        return Answer("GetExpandVipURL2", {a0}, {Str(a1)});
    }
    const char16_t* GetAppTipUrl(int32_t a0, const char16_t* a1, const char16_t* a2, int32_t a3) override {
        return Answer("GetAppTipUrl", {a0, a3}, {Str(a1), Str(a2)});
    }
    bool ShouldShowLuxury() override { return Flag("ShouldShowLuxury"); }
    const char16_t* GetRecordDateText() override { return Answer("GetRecordDateText", {}, {}); }
    int64_t GetExpandVipStartTime() override { return Number("GetExpandVipStartTime"); }
    int64_t GetExpandVipEndTime() override { return Number("GetExpandVipEndTime"); }
    const char16_t* FormatDate(int64_t) override { return Answer("FormatDate", {}, {}); }
    bool IsPairFlagSet() override { return Flag("IsPairFlagSet"); }

    std::vector<std::u16string> commands;     // every non-empty ExecuteCommand, answered 1
    std::vector<VipItem> items;               // what GetVipItems lists, in order
    bool listItems = true;                    // false: GetVipItems gives the count but no bytes
    IVipInfoHelper* vipInfoHelper = nullptr;  // what GetVipInfoHelper answers

private:
    std::vector<uint8_t> m_bytes;
};
