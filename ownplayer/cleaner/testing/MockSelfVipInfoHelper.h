#pragma once
// Test stand-in of the own VIP helper for the cleaner tests: the five questions the cleaners ask
// are gmock methods; every other operation answers nothing.
#include <gmock/gmock.h>

#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"

class MockSelfVipInfoHelper
    : public ILogicObjectImpl<kSelfVipInfoHelperClassId, 1, MockSelfVipInfoHelper, ISelfVipInfoHelper> {
public:
    using ILogicObjectImpl::IsValid;
    int32_t OnRegister() override { return 1; }
    bool Initialize() override { return {}; }
    void GetVipInfoHelperIcon() override {}
    int32_t IsOwnPlayer() override { return {}; }
    uint32_t GetVipStatus() override { return {}; }
    uint32_t GetAnnualStatus() override { return {}; }
    const char16_t* GetVipIconPath() override { return {}; }
    const char16_t* GetAnnualIconPath() override { return {}; }
    const char16_t* GetVipURL() override { return {}; }
    const char16_t* GetYearVipURL() override { return {}; }
    int32_t OpenVipURL() override { return {}; }
    int32_t OpenYearVipURL() override { return {}; }
    MOCK_METHOD(int32_t, ExecuteCommand, (const char16_t*), (override));
    int32_t GetGrowthValue() override { return {}; }
    int32_t GetVipExtraValue() override { return {}; }
    void SetVipInfo(const UserVipInfo*) override {}
    void SetVipPair(const uint32_t*) override {}
    const char16_t* GetTrendIconPath() override { return {}; }
    int32_t GetTipText1(char16_t*, int32_t) override { return {}; }
    int32_t GetTipText3(char16_t*, int32_t) override { return {}; }
    const char16_t* GetAnnualIconPathAlways() override { return {}; }
    bool IsVipInactive() override { return {}; }
    bool IsVipAboutToExpire() override { return {}; }
    bool IsExpandVipWithoutAnnual() override { return {}; }
    bool ShouldShowLuxuryPromotion() override { return {}; }
    const char16_t* GetStatusValue() override { return {}; }
    const char16_t* GetTipText4() override { return {}; }
    const char16_t* GetTipText6() override { return {}; }
    const char16_t* GetActiveVipText() override { return {}; }
    const char16_t* GetOwnVipPageURL(int32_t) override { return {}; }
    const char16_t* GetAnnualFeeURL(int32_t, const char16_t*) override { return {}; }
    const char16_t* GetExpiredKeyword(int32_t, int32_t) override { return {}; }
    const char16_t* GetUpgradeKeyword(int32_t) override { return {}; }
    const char16_t* GetUpgradeTipUrl(int32_t, int32_t) override { return {}; }
    const char16_t* GetRenewKeyword(int32_t, int32_t) override { return {}; }
    const char16_t* GetRenewYearTipUrl(int32_t, int32_t) override { return {}; }
    const char16_t* GetOpenYearKeyword(int32_t, int32_t) override { return {}; }
    const char16_t* GetOpenYearTipUrl(int32_t, int32_t) override { return {}; }
    const char16_t* GetTipUrl(const char16_t*, int32_t, int32_t) override { return {}; }
    const char16_t* GetPrivilegeTipUrl(int32_t, int32_t) override { return {}; }
    const char16_t* GetRaiseKeyword(int32_t, int32_t) override { return {}; }
    const char16_t* GetAnnualFeeTipUrl(int32_t, int32_t) override { return {}; }
    const char16_t* GetNotVipGuideURL(int32_t) override { return {}; }
    const char16_t* GetVipMainPageURL(int32_t) override { return {}; }
    const char16_t* GetOwnPayURL() override { return {}; }
    const char16_t* GetNewPayURLWithTag(const char16_t*) override { return {}; }
    const char16_t* GetNewPayURL(int32_t, const char16_t*) override { return {}; }
    MOCK_METHOD(const char16_t*, GetLuxuryTipUrl, (int32_t, const char16_t*, int32_t), (override));
    const char16_t* GetPayActionURL() override { return {}; }
    const char16_t* GetTipText7() override { return {}; }
    const char16_t* GetExpiredVipText() override { return {}; }
    const char16_t* GetTipText5() override { return {}; }
    const char16_t* GetActiveVipText2() override { return {}; }
    const char16_t* GetTipText8() override { return {}; }
    const char16_t* GetGrowthNeedText() override { return {}; }
    int32_t GetGrowthPercent() override { return {}; }
    bool IsVipLapsed() override { return {}; }
    bool ShouldShowLuxuryForBase() override { return {}; }
    bool ShouldShowLuxuryEntry() override { return {}; }
    int32_t GetGrowthSpeed() override { return {}; }
    int32_t GetVipShortValue() override { return {}; }
    bool IsNeverAnnual() override { return {}; }
    bool IsAnnualActive() override { return {}; }
    bool IsAnnualLongValid() override { return {}; }
    bool IsAnnualShortValid() override { return {}; }
    bool IsAnnualLastDay() override { return {}; }
    bool IsAnnualRecentlyExpired() override { return {}; }
    bool IsNeverVip() override { return {}; }
    MOCK_METHOD(bool, IsBaseVipActive, (), (override));
    bool IsBaseVipExpired() override { return {}; }
    bool IsBaseVipLongValid() override { return {}; }
    bool IsBaseVipShortValid() override { return {}; }
    bool IsBaseVipLastDay() override { return {}; }
    MOCK_METHOD(bool, IsLuxuryVipActive, (), (override));
    bool IsLuxuryVipExpired() override { return {}; }
    bool IsLuxuryVipLongValid() override { return {}; }
    bool IsLuxuryVipShortValid() override { return {}; }
    bool IsLuxuryVipLastDay() override { return {}; }
    bool IsExpandVipActive() override { return {}; }
    bool IsExpandVipExpired() override { return {}; }
    bool IsExpandVipLongValid() override { return {}; }
    bool IsExpandVipShortValid() override { return {}; }
    bool IsExpandVipLastDay() override { return {}; }
    const char16_t* GetExpandVipEndDateText() override { return {}; }
    int32_t GetExpandVipDaysLeft() override { return {}; }
    const char16_t* GetExpandVipURL(int32_t, const char16_t*) override { return {}; }
    const uint8_t* GetVipItems(int32_t*) override { return {}; }
    const char16_t* GetVipEndDateText() override { return {}; }
    const char16_t* GetLuxuryVipEndDateText() override { return {}; }
    int32_t GetDaysLeft() override { return {}; }
    int32_t GetDaysLeft2() override { return {}; }
    int32_t GetAnnualDaysLeft() override { return {}; }
    int32_t GetAnnualMonths() override { return {}; }
    const char16_t* GetYearEndDateText() override { return {}; }
    const char16_t* GetStartDateText() override { return {}; }
    int32_t GetVipLevel() override { return {}; }
    VipDateInfo* GetVipDateInfo(VipDateInfo*) override { return {}; }
    bool IsNotVip() override { return {}; }
    bool IsVipInfoPending() override { return {}; }
    const char16_t* GetVipTipUrl(int32_t, const char16_t*, int32_t) override { return {}; }
    int32_t GetShowLuxuryInfo() override { return {}; }
    MOCK_METHOD(int32_t, GetCloseAllLuxury, (), (override));
    const char16_t* GetEnterRoomVipURL(int32_t) override { return {}; }
    const char16_t* GetClearDullVipURL(int32_t) override { return {}; }
    const char16_t* GetKickPlayerVipURLWithTag(const char16_t*) override { return {}; }
    const char16_t* GetKickPlayerVipURL(int32_t) override { return {}; }
    const char16_t* OpenVip(const char16_t*, const char16_t*) override { return {}; }
    bool IsVipInfoPending2() override { return {}; }
    const char16_t* GetVipDressURL(int32_t) override { return {}; }
    const char16_t* GetFreeDomURL(int32_t, const char16_t*) override { return {}; }
    const char16_t* GetVipFriendURL(int32_t) override { return {}; }
    const char16_t* GetVipFaceURL(int32_t, const char16_t*) override { return {}; }
    const char16_t* GetUseGiftURL(int32_t) override { return {}; }
    const char16_t* GetMonthGiftURL(int32_t, const char16_t*) override { return {}; }
    const char16_t* GetExpandVipURL2(int32_t, const char16_t*) override { return {}; }
    const char16_t* GetAppTipUrl(int32_t, const char16_t*, const char16_t*, int32_t) override { return {}; }
    bool ShouldShowLuxury() override { return {}; }
    const char16_t* GetRecordDateText() override { return {}; }
    IVipInfoHelper* GetVipInfoHelper() override { return {}; }
    int64_t GetExpandVipStartTime() override { return {}; }
    int64_t GetExpandVipEndTime() override { return {}; }
    const char16_t* FormatDate(int64_t) override { return {}; }
    bool IsPairFlagSet() override { return {}; }
};
