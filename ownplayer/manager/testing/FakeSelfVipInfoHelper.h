#pragma once
// A stand-in of the own VIP helper for the manager's tests: it keeps the level of the last record
// and answers an icon path; every other operation answers nothing.
#include <cstdint>

#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "ownplayer/records/UserVipInfo.h"

class FakeSelfVipInfoHelper final
    : public ILogicObjectImpl<kSelfVipInfoHelperClassId, 1, FakeSelfVipInfoHelper, ISelfVipInfoHelper> {
public:
    static inline int records = 0;
    static inline uint32_t lastPair[2] = {0, 0};
    bool Initialize() override { return true; }
    void SetVipInfo(const UserVipInfo* record) override {
        if (!record) return;
        ++records;
        m_level = record->Get<UserVipInfo::VipLevel>();
    }
    void SetVipPair(const uint32_t* pair) override {
        if (pair) {
            lastPair[0] = pair[0];
            lastPair[1] = pair[1];
        }
    }
    int32_t GetVipLevel() override { return m_level; }
    const char16_t* GetVipIconPath() override { return u"Res\\Vip\\vip5.png"; }
    void GetVipInfoHelperIcon() override {}
    int32_t IsOwnPlayer() override { return {}; }
    uint32_t GetVipStatus() override { return {}; }
    uint32_t GetAnnualStatus() override { return {}; }
    const char16_t* GetAnnualIconPath() override { return nullptr; }
    const char16_t* GetVipURL() override { return nullptr; }
    const char16_t* GetYearVipURL() override { return nullptr; }
    int32_t OpenVipURL() override { return {}; }
    int32_t OpenYearVipURL() override { return {}; }
    int32_t ExecuteCommand(const char16_t*) override { return {}; }
    int32_t GetGrowthValue() override { return {}; }
    int32_t GetVipExtraValue() override { return {}; }
    const char16_t* GetTrendIconPath() override { return nullptr; }
    int32_t GetTipText1(char16_t*, int32_t) override { return {}; }
    int32_t GetTipText3(char16_t*, int32_t) override { return {}; }
    const char16_t* GetAnnualIconPathAlways() override { return nullptr; }
    bool IsVipInactive() override { return false; }
    bool IsVipAboutToExpire() override { return false; }
    bool IsExpandVipWithoutAnnual() override { return false; }
    bool ShouldShowLuxuryPromotion() override { return false; }
    const char16_t* GetStatusValue() override { return nullptr; }
    const char16_t* GetTipText4() override { return nullptr; }
    const char16_t* GetTipText6() override { return nullptr; }
    const char16_t* GetActiveVipText() override { return nullptr; }
    const char16_t* GetOwnVipPageURL(int32_t) override { return nullptr; }
    const char16_t* GetAnnualFeeURL(int32_t, const char16_t*) override { return nullptr; }
    const char16_t* GetExpiredKeyword(int32_t, int32_t) override { return nullptr; }
    const char16_t* GetUpgradeKeyword(int32_t) override { return nullptr; }
    const char16_t* GetUpgradeTipUrl(int32_t, int32_t) override { return nullptr; }
    const char16_t* GetRenewKeyword(int32_t, int32_t) override { return nullptr; }
    const char16_t* GetRenewYearTipUrl(int32_t, int32_t) override { return nullptr; }
    const char16_t* GetOpenYearKeyword(int32_t, int32_t) override { return nullptr; }
    const char16_t* GetOpenYearTipUrl(int32_t, int32_t) override { return nullptr; }
    const char16_t* GetTipUrl(const char16_t*, int32_t, int32_t) override { return nullptr; }
    const char16_t* GetPrivilegeTipUrl(int32_t, int32_t) override { return nullptr; }
    const char16_t* GetRaiseKeyword(int32_t, int32_t) override { return nullptr; }
    const char16_t* GetAnnualFeeTipUrl(int32_t, int32_t) override { return nullptr; }
    const char16_t* GetNotVipGuideURL(int32_t) override { return nullptr; }
    const char16_t* GetVipMainPageURL(int32_t) override { return nullptr; }
    const char16_t* GetOwnPayURL() override { return nullptr; }
    const char16_t* GetNewPayURLWithTag(const char16_t*) override { return nullptr; }
    const char16_t* GetNewPayURL(int32_t, const char16_t*) override { return nullptr; }
    const char16_t* GetLuxuryTipUrl(int32_t, const char16_t*, int32_t) override { return nullptr; }
    const char16_t* GetPayActionURL() override { return nullptr; }
    const char16_t* GetTipText7() override { return nullptr; }
    const char16_t* GetExpiredVipText() override { return nullptr; }
    const char16_t* GetTipText5() override { return nullptr; }
    const char16_t* GetActiveVipText2() override { return nullptr; }
    const char16_t* GetTipText8() override { return nullptr; }
    const char16_t* GetGrowthNeedText() override { return nullptr; }
    int32_t GetGrowthPercent() override { return {}; }
    bool IsVipLapsed() override { return false; }
    bool ShouldShowLuxuryForBase() override { return false; }
    bool ShouldShowLuxuryEntry() override { return false; }
    int32_t GetGrowthSpeed() override { return {}; }
    int32_t GetVipShortValue() override { return {}; }
    bool IsNeverAnnual() override { return false; }
    bool IsAnnualActive() override { return false; }
    bool IsAnnualLongValid() override { return false; }
    bool IsAnnualShortValid() override { return false; }
    bool IsAnnualLastDay() override { return false; }
    bool IsAnnualRecentlyExpired() override { return false; }
    bool IsNeverVip() override { return false; }
    bool IsBaseVipActive() override { return false; }
    bool IsBaseVipExpired() override { return false; }
    bool IsBaseVipLongValid() override { return false; }
    bool IsBaseVipShortValid() override { return false; }
    bool IsBaseVipLastDay() override { return false; }
    bool IsLuxuryVipActive() override { return false; }
    bool IsLuxuryVipExpired() override { return false; }
    bool IsLuxuryVipLongValid() override { return false; }
    bool IsLuxuryVipShortValid() override { return false; }
    bool IsLuxuryVipLastDay() override { return false; }
    bool IsExpandVipActive() override { return false; }
    bool IsExpandVipExpired() override { return false; }
    bool IsExpandVipLongValid() override { return false; }
    bool IsExpandVipShortValid() override { return false; }
    bool IsExpandVipLastDay() override { return false; }
    const char16_t* GetExpandVipEndDateText() override { return nullptr; }
    int32_t GetExpandVipDaysLeft() override { return {}; }
    const char16_t* GetExpandVipURL(int32_t, const char16_t*) override { return nullptr; }
    const uint8_t* GetVipItems(int32_t*) override { return nullptr; }
    const char16_t* GetVipEndDateText() override { return nullptr; }
    const char16_t* GetLuxuryVipEndDateText() override { return nullptr; }
    int32_t GetDaysLeft() override { return {}; }
    int32_t GetDaysLeft2() override { return {}; }
    int32_t GetAnnualDaysLeft() override { return {}; }
    int32_t GetAnnualMonths() override { return {}; }
    const char16_t* GetYearEndDateText() override { return nullptr; }
    const char16_t* GetStartDateText() override { return nullptr; }
    VipDateInfo* GetVipDateInfo(VipDateInfo*) override { return nullptr; }
    bool IsNotVip() override { return false; }
    bool IsVipInfoPending() override { return false; }
    const char16_t* GetVipTipUrl(int32_t, const char16_t*, int32_t) override { return nullptr; }
    int32_t GetShowLuxuryInfo() override { return {}; }
    int32_t GetCloseAllLuxury() override { return {}; }
    const char16_t* GetEnterRoomVipURL(int32_t) override { return nullptr; }
    const char16_t* GetClearDullVipURL(int32_t) override { return nullptr; }
    const char16_t* GetKickPlayerVipURLWithTag(const char16_t*) override { return nullptr; }
    const char16_t* GetKickPlayerVipURL(int32_t) override { return nullptr; }
    const char16_t* OpenVip(const char16_t*, const char16_t*) override { return nullptr; }
    bool IsVipInfoPending2() override { return false; }
    const char16_t* GetVipDressURL(int32_t) override { return nullptr; }
    const char16_t* GetFreeDomURL(int32_t, const char16_t*) override { return nullptr; }
    const char16_t* GetVipFriendURL(int32_t) override { return nullptr; }
    const char16_t* GetVipFaceURL(int32_t, const char16_t*) override { return nullptr; }
    const char16_t* GetUseGiftURL(int32_t) override { return nullptr; }
    const char16_t* GetMonthGiftURL(int32_t, const char16_t*) override { return nullptr; }
    const char16_t* GetExpandVipURL2(int32_t, const char16_t*) override { return nullptr; }
    const char16_t* GetAppTipUrl(int32_t, const char16_t*, const char16_t*, int32_t) override { return nullptr; }
    bool ShouldShowLuxury() override { return false; }
    const char16_t* GetRecordDateText() override { return nullptr; }
    IVipInfoHelper* GetVipInfoHelper() override { return nullptr; }
    int64_t GetExpandVipStartTime() override { return {}; }
    int64_t GetExpandVipEndTime() override { return {}; }
    const char16_t* FormatDate(int64_t) override { return nullptr; }
    bool IsPairFlagSet() override { return false; }

private:
    int32_t m_level = -1;
};
