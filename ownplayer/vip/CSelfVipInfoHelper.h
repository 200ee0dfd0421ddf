#pragma once
#include <cstdint>
#include <string>

#include "core/framework/HostObject.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/TStringManipulate.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "ownplayer/interfaces/IVipInfoHelper.h"
#include "ownplayer/records/UserVipInfo.h"
#include "ownplayer/records/VipDateInfo.h"

// The own player's VIP record and every VIP question about the own player. It computes the two
// status codes from the record and hands the own figures to its IVipInfoHelper, so that one set of
// rules serves every player.
class CSelfVipInfoHelper
    : public ILogicObjectImpl<kSelfVipInfoHelperClassId, 1, CSelfVipInfoHelper, ISelfVipInfoHelper>,
      public TStringManipulate<CSelfVipInfoHelper> {
public:
    static constexpr size_t kDateUnits = 14;  // "%d-%d-%d": 13 characters and the end

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CSelfVipInfoHelper";
    ~CSelfVipInfoHelper() override = default;

    bool Initialize() override;
    void GetVipInfoHelperIcon() override;
    int32_t IsOwnPlayer() override { return 1; }
    uint32_t GetVipStatus() override { return m_statusA; }
    uint32_t GetAnnualStatus() override { return m_statusB; }
    const char16_t* GetVipIconPath() override;
    const char16_t* GetAnnualIconPath() override;
    const char16_t* GetVipURL() override;
    const char16_t* GetYearVipURL() override;
    int32_t OpenVipURL() override;
    int32_t OpenYearVipURL() override;
    int32_t ExecuteCommand(const char16_t* command) override;
    int32_t GetGrowthValue() override { return m_growth; }
    int32_t GetVipExtraValue() override { return m_record.Get<UserVipInfo::ExtraValue>(); }
    void SetVipInfo(const UserVipInfo* record) override;
    void SetVipPair(const uint32_t* pair) override;

    const char16_t* GetTrendIconPath() override;
    int32_t GetTipText1(char16_t* buffer, int32_t size) override;
    int32_t GetTipText3(char16_t* buffer, int32_t size) override;
    const char16_t* GetAnnualIconPathAlways() override;
    bool IsVipInactive() override;
    bool IsVipAboutToExpire() override;
    bool IsExpandVipWithoutAnnual() override;
    bool ShouldShowLuxuryPromotion() override;
    const char16_t* GetStatusValue() override;
    const char16_t* GetTipText4() override;
    const char16_t* GetTipText6() override;
    const char16_t* GetActiveVipText() override;
    const char16_t* GetOwnVipPageURL(int32_t tag) override;
    const char16_t* GetAnnualFeeURL(int32_t tag, const char16_t* suffix) override;
    const char16_t* GetExpiredKeyword(int32_t tag, int32_t appId) override;
    const char16_t* GetUpgradeKeyword(int32_t tag) override;
    const char16_t* GetUpgradeTipUrl(int32_t tag, int32_t appId) override;
    const char16_t* GetRenewKeyword(int32_t tag, int32_t appId) override;
    const char16_t* GetRenewYearTipUrl(int32_t tag, int32_t appId) override;
    const char16_t* GetOpenYearKeyword(int32_t tag, int32_t appId) override;
    const char16_t* GetOpenYearTipUrl(int32_t tag, int32_t appId) override;
    const char16_t* GetTipUrl(const char16_t* linkTemplate, int32_t tag, int32_t appId) override;
    const char16_t* GetPrivilegeTipUrl(int32_t tag, int32_t appId) override;
    const char16_t* GetRaiseKeyword(int32_t tag, int32_t appId) override;
    const char16_t* GetAnnualFeeTipUrl(int32_t tag, int32_t appId) override;
    const char16_t* GetNotVipGuideURL(int32_t tag) override;
    const char16_t* GetVipMainPageURL(int32_t tag) override;
    const char16_t* GetOwnPayURL() override;
    const char16_t* GetNewPayURLWithTag(const char16_t* tagText) override;
    const char16_t* GetNewPayURL(int32_t tag, const char16_t* suffix) override;
    const char16_t* GetLuxuryTipUrl(int32_t tag, const char16_t* suffix, int32_t appId) override;
    const char16_t* GetPayActionURL() override;
    const char16_t* GetTipText7() override;
    const char16_t* GetExpiredVipText() override;
    const char16_t* GetTipText5() override;
    const char16_t* GetActiveVipText2() override;
    const char16_t* GetTipText8() override;
    const char16_t* GetGrowthNeedText() override;
    int32_t GetGrowthPercent() override;
    bool IsVipLapsed() override;
    bool ShouldShowLuxuryForBase() override;
    bool ShouldShowLuxuryEntry() override;
    int32_t GetGrowthSpeed() override { return m_record.Get<UserVipInfo::GrowthSpeed>(); }
    int32_t GetVipShortValue() override { return static_cast<int16_t>(m_record.Get<UserVipInfo::ShortValue>()); }
    bool IsNeverAnnual() override { return m_statusB == 0; }
    bool IsAnnualActive() override;
    bool IsAnnualLongValid() override;
    bool IsAnnualShortValid() override;
    bool IsAnnualLastDay() override;
    bool IsAnnualRecentlyExpired() override;
    bool IsNeverVip() override { return m_statusA == 0; }
    bool IsBaseVipActive() override;
    bool IsBaseVipExpired() override;
    bool IsBaseVipLongValid() override;
    bool IsBaseVipShortValid() override;
    bool IsBaseVipLastDay() override;
    bool IsLuxuryVipActive() override;
    bool IsLuxuryVipExpired() override;
    bool IsLuxuryVipLongValid() override;
    bool IsLuxuryVipShortValid() override;
    bool IsLuxuryVipLastDay() override;
    bool IsExpandVipActive() override;
    bool IsExpandVipExpired() override;
    bool IsExpandVipLongValid() override;
    bool IsExpandVipShortValid() override;
    bool IsExpandVipLastDay() override;
    const char16_t* GetExpandVipEndDateText() override;
    int32_t GetExpandVipDaysLeft() override { return m_record.Get<UserVipInfo::ExpandedDaysLeft>(); }
    const char16_t* GetExpandVipURL(int32_t tag, const char16_t* suffix) override;
    const uint8_t* GetVipItems(int32_t* count) override;
    const char16_t* GetVipEndDateText() override;
    const char16_t* GetLuxuryVipEndDateText() override;
    int32_t GetDaysLeft() override { return m_days; }
    int32_t GetDaysLeft2() override { return m_days; }
    int32_t GetAnnualDaysLeft() override { return m_annualDays; }
    int32_t GetAnnualMonths() override { return m_months; }
    const char16_t* GetYearEndDateText() override;
    const char16_t* GetStartDateText() override;
    int32_t GetVipLevel() override { return m_level; }
    VipDateInfo* GetVipDateInfo(VipDateInfo* out) override;
    bool IsNotVip() override { return m_statusA == 0 || m_statusA == VipStatus::kNone; }
    bool IsVipInfoPending() override { return m_statusA == VipStatus::kNone; }
    const char16_t* GetVipTipUrl(int32_t tag, const char16_t* suffix, int32_t appId) override;
    int32_t GetShowLuxuryInfo() override;
    int32_t GetCloseAllLuxury() override;
    const char16_t* GetEnterRoomVipURL(int32_t tag) override;
    const char16_t* GetClearDullVipURL(int32_t tag) override;
    const char16_t* GetKickPlayerVipURLWithTag(const char16_t* tagText) override;
    const char16_t* GetKickPlayerVipURL(int32_t tag) override;
    const char16_t* OpenVip(const char16_t* refer, const char16_t* tagText) override;
    bool IsVipInfoPending2() override { return m_statusA == VipStatus::kNone; }
    const char16_t* GetVipDressURL(int32_t tag) override;
    const char16_t* GetFreeDomURL(int32_t tag, const char16_t* suffix) override;
    const char16_t* GetVipFriendURL(int32_t tag) override;
    const char16_t* GetVipFaceURL(int32_t tag, const char16_t* suffix) override;
    const char16_t* GetUseGiftURL(int32_t tag) override;
    const char16_t* GetMonthGiftURL(int32_t tag, const char16_t* suffix) override;
    const char16_t* GetExpandVipURL2(int32_t tag, const char16_t* suffix) override;
    const char16_t* GetAppTipUrl(int32_t tag, const char16_t* superId, const char16_t* suffix, int32_t appId) override;
    bool ShouldShowLuxury() override;
    const char16_t* GetRecordDateText() override;
    IVipInfoHelper* GetVipInfoHelper() override { return m_helper.get(); }
    int64_t GetExpandVipStartTime() override { return m_record.Get<UserVipInfo::ExpandedStart>(); }
    int64_t GetExpandVipEndTime() override { return m_record.Get<UserVipInfo::ExpandedEnd>(); }
    const char16_t* FormatDate(int64_t seconds) override;
    bool IsPairFlagSet() override { return m_pair[1] == 1; }

private:
    template <class T>
    struct Same {
        using Type = T;
    };
    // Calls the owned helper's operation, or answers the fallback while there is none.
    template <class R, class... P, class... A>
    R Forward(R (IVipInfoHelper::*operation)(P...), typename Same<R>::Type fallback, const A&... args) {
        return m_helper ? (m_helper.get()->*operation)(args...) : fallback;
    }

    void ComputeStatusA();
    void ComputeStatusB();
    // The link of a key index with the keyword as suffix and "#APPID#" filled in.
    const char16_t* Keyword(int32_t keyIndex, int32_t tag, const char16_t* keyword, int32_t appId);
    const char16_t* Link(int32_t keyIndex, int32_t tag, const char16_t* suffix);
    const char16_t* WithAppId(const char16_t* link, int32_t appId);
    // The grade keyword "SP…", "15…" or "10…" of the running grade, or null.
    const char16_t* RunningKeyword(const char16_t* expanded, const char16_t* luxury, const char16_t* base);
    const char16_t* DateText(uint32_t seconds) { return FormatDate(static_cast<int64_t>(seconds)); }

    int32_t m_growth = 0;
    int32_t m_level = -1;
    int32_t m_days = -1;
    int32_t m_annualDays = -1;
    int32_t m_months = -1;
    uint32_t m_statusA = VipStatus::kNone;
    uint32_t m_statusB = VipStatus::kNone;
    std::u16string m_result;
    UserVipInfo m_record;
    uint32_t m_pair[2] = {0, 0};
    HostObject<IVipInfoHelper> m_helper;  // the rules for the own figures
};
