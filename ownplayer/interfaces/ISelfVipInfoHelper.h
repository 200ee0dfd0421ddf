#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

struct UserVipInfo;
struct VipDateInfo;
class IVipInfoHelper;

constexpr uint32_t kSelfVipInfoHelperClassId = 0x1000012;

// The questions the hall itself asks about the own player's VIP state: the leading part of the
// own VIP helper's operations, in slot order.
class IHallVipInfoHelper : public ILogicObject {
public:
    // Creates the owned IVipInfoHelper; may be called again after a failure.
    virtual bool Initialize() = 0;
    virtual void GetVipInfoHelperIcon() = 0;
    virtual int32_t IsOwnPlayer() = 0;       // always 1
    virtual uint32_t GetVipStatus() = 0;     // status A (VipStatus, IVipInfoHelper.h)
    virtual uint32_t GetAnnualStatus() = 0;  // status B
    // Null or empty when the own player shows no VIP icon.
    virtual const char16_t* GetVipIconPath() = 0;
    virtual const char16_t* GetAnnualIconPath() = 0;
    virtual const char16_t* GetVipURL() = 0;
    virtual const char16_t* GetYearVipURL() = 0;
    virtual int32_t OpenVipURL() = 0;
    virtual int32_t OpenYearVipURL() = 0;
    // Runs a command or web address through the hall's command executor; 0 when nothing ran.
    virtual int32_t ExecuteCommand(const char16_t* command) = 0;
    virtual int32_t GetGrowthValue() = 0;
    virtual int32_t GetVipExtraValue() = 0;
    // Replaces the kept record (a fetch-user-VIP-info answer) and recomputes both statuses.
    virtual void SetVipInfo(const UserVipInfo* record) = 0;
    virtual void SetVipPair(const uint32_t* pair) = 0;  // two words

protected:
    ~IHallVipInfoHelper() = default;  // the virtual destructor follows the whole list
};

// The own VIP record helper (class 0x1000012). Texts answered are owned by the helper (or by its
// IVipInfoHelper) and stay valid until the next text operation on it. A tag is a click-report tag
// number (-1 for none); an application id of -1 means none. Operations in slot order.
class ISelfVipInfoHelper : public IHallVipInfoHelper {
public:
    virtual const char16_t* GetTrendIconPath() = 0;
    virtual int32_t GetTipText1(char16_t* buffer, int32_t size) = 0;
    virtual int32_t GetTipText3(char16_t* buffer, int32_t size) = 0;
    virtual const char16_t* GetAnnualIconPathAlways() = 0;
    virtual bool IsVipInactive() = 0;
    virtual bool IsVipAboutToExpire() = 0;
    virtual bool IsExpandVipWithoutAnnual() = 0;
    virtual bool ShouldShowLuxuryPromotion() = 0;
    virtual const char16_t* GetStatusValue() = 0;
    virtual const char16_t* GetTipText4() = 0;
    virtual const char16_t* GetTipText6() = 0;
    virtual const char16_t* GetActiveVipText() = 0;
    virtual const char16_t* GetOwnVipPageURL(int32_t tag) = 0;
    virtual const char16_t* GetAnnualFeeURL(int32_t tag, const char16_t* suffix) = 0;
    virtual const char16_t* GetExpiredKeyword(int32_t tag, int32_t appId) = 0;
    virtual const char16_t* GetUpgradeKeyword(int32_t tag) = 0;
    virtual const char16_t* GetUpgradeTipUrl(int32_t tag, int32_t appId) = 0;
    virtual const char16_t* GetRenewKeyword(int32_t tag, int32_t appId) = 0;
    virtual const char16_t* GetRenewYearTipUrl(int32_t tag, int32_t appId) = 0;
    virtual const char16_t* GetOpenYearKeyword(int32_t tag, int32_t appId) = 0;
    virtual const char16_t* GetOpenYearTipUrl(int32_t tag, int32_t appId) = 0;
    virtual const char16_t* GetTipUrl(const char16_t* linkTemplate, int32_t tag, int32_t appId) = 0;
    virtual const char16_t* GetPrivilegeTipUrl(int32_t tag, int32_t appId) = 0;
    virtual const char16_t* GetRaiseKeyword(int32_t tag, int32_t appId) = 0;
    virtual const char16_t* GetAnnualFeeTipUrl(int32_t tag, int32_t appId) = 0;
    virtual const char16_t* GetNotVipGuideURL(int32_t tag) = 0;
    virtual const char16_t* GetVipMainPageURL(int32_t tag) = 0;
    virtual const char16_t* GetOwnPayURL() = 0;
    virtual const char16_t* GetNewPayURLWithTag(const char16_t* tagText) = 0;
    virtual const char16_t* GetNewPayURL(int32_t tag, const char16_t* suffix) = 0;
    virtual const char16_t* GetLuxuryTipUrl(int32_t tag, const char16_t* suffix, int32_t appId) = 0;
    virtual const char16_t* GetPayActionURL() = 0;
    virtual const char16_t* GetTipText7() = 0;
    virtual const char16_t* GetExpiredVipText() = 0;
    virtual const char16_t* GetTipText5() = 0;
    virtual const char16_t* GetActiveVipText2() = 0;
    virtual const char16_t* GetTipText8() = 0;
    virtual const char16_t* GetGrowthNeedText() = 0;
    virtual int32_t GetGrowthPercent() = 0;
    virtual bool IsVipLapsed() = 0;
    virtual bool ShouldShowLuxuryForBase() = 0;
    virtual bool ShouldShowLuxuryEntry() = 0;
    virtual int32_t GetGrowthSpeed() = 0;
    virtual int32_t GetVipShortValue() = 0;
    virtual bool IsNeverAnnual() = 0;
    virtual bool IsAnnualActive() = 0;
    virtual bool IsAnnualLongValid() = 0;
    virtual bool IsAnnualShortValid() = 0;
    virtual bool IsAnnualLastDay() = 0;
    virtual bool IsAnnualRecentlyExpired() = 0;
    virtual bool IsNeverVip() = 0;
    virtual bool IsBaseVipActive() = 0;
    virtual bool IsBaseVipExpired() = 0;
    virtual bool IsBaseVipLongValid() = 0;
    virtual bool IsBaseVipShortValid() = 0;
    virtual bool IsBaseVipLastDay() = 0;
    virtual bool IsLuxuryVipActive() = 0;
    virtual bool IsLuxuryVipExpired() = 0;
    virtual bool IsLuxuryVipLongValid() = 0;
    virtual bool IsLuxuryVipShortValid() = 0;
    virtual bool IsLuxuryVipLastDay() = 0;
    virtual bool IsExpandVipActive() = 0;
    virtual bool IsExpandVipExpired() = 0;
    virtual bool IsExpandVipLongValid() = 0;
    virtual bool IsExpandVipShortValid() = 0;
    virtual bool IsExpandVipLastDay() = 0;
    virtual const char16_t* GetExpandVipEndDateText() = 0;
    virtual int32_t GetExpandVipDaysLeft() = 0;
    virtual const char16_t* GetExpandVipURL(int32_t tag, const char16_t* suffix) = 0;
    // The VIP item entries of the record (UserVipInfo::kItemSize bytes each, at most 32); count
    // receives their number.
    virtual const uint8_t* GetVipItems(int32_t* count) = 0;
    virtual const char16_t* GetVipEndDateText() = 0;
    virtual const char16_t* GetLuxuryVipEndDateText() = 0;
    virtual int32_t GetDaysLeft() = 0;
    virtual int32_t GetDaysLeft2() = 0;
    virtual int32_t GetAnnualDaysLeft() = 0;
    virtual int32_t GetAnnualMonths() = 0;
    virtual const char16_t* GetYearEndDateText() = 0;
    virtual const char16_t* GetStartDateText() = 0;
    virtual int32_t GetVipLevel() = 0;
    virtual VipDateInfo* GetVipDateInfo(VipDateInfo* out) = 0;
    virtual bool IsNotVip() = 0;
    virtual bool IsVipInfoPending() = 0;
    virtual const char16_t* GetVipTipUrl(int32_t tag, const char16_t* suffix, int32_t appId) = 0;
    virtual int32_t GetShowLuxuryInfo() = 0;
    virtual int32_t GetCloseAllLuxury() = 0;
    virtual const char16_t* GetEnterRoomVipURL(int32_t tag) = 0;
    virtual const char16_t* GetClearDullVipURL(int32_t tag) = 0;
    virtual const char16_t* GetKickPlayerVipURLWithTag(const char16_t* tagText) = 0;
    virtual const char16_t* GetKickPlayerVipURL(int32_t tag) = 0;
    virtual const char16_t* OpenVip(const char16_t* refer, const char16_t* tagText) = 0;
    virtual bool IsVipInfoPending2() = 0;
    virtual const char16_t* GetVipDressURL(int32_t tag) = 0;
    virtual const char16_t* GetFreeDomURL(int32_t tag, const char16_t* suffix) = 0;
    virtual const char16_t* GetVipFriendURL(int32_t tag) = 0;
    virtual const char16_t* GetVipFaceURL(int32_t tag, const char16_t* suffix) = 0;
    virtual const char16_t* GetUseGiftURL(int32_t tag) = 0;
    virtual const char16_t* GetMonthGiftURL(int32_t tag, const char16_t* suffix) = 0;
    virtual const char16_t* GetExpandVipURL2(int32_t tag, const char16_t* suffix) = 0;
    virtual const char16_t* GetAppTipUrl(int32_t tag, const char16_t* superId, const char16_t* suffix,
                                         int32_t appId) = 0;
    virtual bool ShouldShowLuxury() = 0;
    virtual const char16_t* GetRecordDateText() = 0;
    virtual IVipInfoHelper* GetVipInfoHelper() = 0;  // borrowed; null before Initialize
    virtual int64_t GetExpandVipStartTime() = 0;
    virtual int64_t GetExpandVipEndTime() = 0;
    // The local date "%d-%d-%d" of seconds since 1970; null for a negative value.
    virtual const char16_t* FormatDate(int64_t seconds) = 0;
    virtual bool IsPairFlagSet() = 0;  // the second word of SetVipPair is 1
    virtual ~ISelfVipInfoHelper() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};

// How everything the player sees reads the own VIP state; the brief card, the own detail panel,
// the VIP button group and the VIP tip all ask these, so that they agree. Until the first VIP
// record arrives both statuses are unknown (IsVipInfoPending): the player is then not known to be
// a member, so he gets no member marks (VIP label and name colours, membership lines, the
// annual-fee flag), and not known to be a non-member, so he gets no guide or offer to open
// membership either. Each comes once the record tells. A lapsed member keeps his marks (his icons
// turn gray) and is offered membership again.
namespace ownvip {

// Member marks: the record names a grade, running or ended.
inline bool ShowsMember(ISelfVipInfoHelper& vip) { return !vip.IsVipInfoPending() && !vip.IsNeverVip(); }
// The annual-fee flag: the record has an annual state to show, running or ended.
inline bool ShowsAnnualFee(ISelfVipInfoHelper& vip) { return !vip.IsVipInfoPending() && !vip.IsNeverAnnual(); }
// The guide to membership: the record says he never was a member.
inline bool GuidesToMembership(ISelfVipInfoHelper& vip) { return vip.IsNeverVip(); }
// The offer to open membership: a known status with no grade running (never a member, or lapsed).
inline bool OffersMembership(ISelfVipInfoHelper& vip) {
    return !vip.IsVipInfoPending() && !vip.IsExpandVipActive() && !vip.IsLuxuryVipActive() && !vip.IsBaseVipActive();
}

}  // namespace ownvip
