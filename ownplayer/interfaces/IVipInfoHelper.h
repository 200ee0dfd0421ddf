#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kVipInfoHelperClassId = 0x1000011;

// The VIP links' settings in the hall's configuration store: the section of the link templates and
// the key of the portal host they jump to, with its default.
constexpr const char16_t* kVipLinkSection = u"VipMainURL";
constexpr const char16_t* kVipPortalHostKey = u"PortalHost";
constexpr const char16_t* kDefaultVipPortalHost = u"vip.lumora.example";

// VIP status codes. Status A (membership) and status B (annual) are computed by the own VIP
// helper from the VIP record; every subsystem that shows VIP state passes them on as they are.
namespace VipStatus {
constexpr uint32_t kNone = 0xFFFFFFFFu;  // no record yet
// Status A bits.
constexpr uint32_t kBase = 0x01;
constexpr uint32_t kLuxury = 0x04;
constexpr uint32_t kExpanded = 0x08;
constexpr uint32_t kEnded = 0x10;
constexpr uint32_t kRunning = 0x100;
constexpr uint32_t kShort = 0x200;  // fewer than 31 days left (B: fewer than 62)
constexpr uint32_t kLong = 0xC00;   // 31 days or more left
constexpr uint32_t kLastDay = 0x1000;
// Status B bits.
constexpr uint32_t kAnnual = 0x02;
constexpr uint32_t kAnnualMid = 0x400;     // with kShort: 31 to 61 days left
constexpr uint32_t kAnnualLong = 0x800;    // 62 days or more left
constexpr uint32_t kEndedLongAgo = 0x20;   // ended more than 31 days ago
constexpr uint32_t kEndedRecently = 0x40;  // ended within 31 days
}  // namespace VipStatus

// Turns VIP figures (level 1 to 7, growth value, days left and the two status codes) into icons,
// texts, growth figures, promotion rules and the signed links of the VIP portal (class 0x1000011).
// Texts answered are owned by the helper and stay valid until the next call that writes the same
// one. A tag is a click-report tag number, -1 for none. Operations in slot order.
class IVipInfoHelper : public ILogicObject {
public:
    virtual bool Initialize() = 0;
    virtual void GetVipInfoHelperIcon() = 0;  // does nothing
    virtual const char16_t* GetVipIconPath(int32_t level, uint32_t statusA) = 0;
    virtual const char16_t* GetExpandVipIconPath(int32_t level, bool luxury, bool expanded) = 0;
    virtual const char16_t* GetAnnualIconPath(uint32_t statusB) = 0;
    virtual const char16_t* GetAnnualIconPathColor(int32_t flag) = 0;
    virtual const char16_t* GetVipLevelText(int32_t level, uint32_t statusA) = 0;
    virtual const char16_t* GetVipStatusText(uint32_t statusB) = 0;
    virtual const char16_t* GetVipURL() = 0;
    virtual const char16_t* GetYearVipURL() = 0;
    virtual int32_t OpenVipURL() = 0;
    virtual int32_t OpenYearVipURL() = 0;
    virtual const char16_t* GetTrendIconPath(uint32_t statusA) = 0;
    // The buffer forms answer the length written, 0 when nothing was written.
    virtual int32_t GetTipText1(char16_t* buffer, int32_t size, uint32_t statusA, int32_t growth, int32_t level,
                                int32_t days) = 0;
    virtual int32_t GetTipText2(char16_t* buffer, int32_t size, int32_t level, bool a, bool b) = 0;
    virtual int32_t GetTipText3(char16_t* buffer, int32_t size, uint32_t statusB, int32_t annualDays,
                                int32_t months) = 0;
    virtual bool IsVipInactive(uint32_t statusA) = 0;
    virtual bool IsVipAboutToExpire(uint32_t statusA) = 0;
    virtual bool IsExpandVipWithoutAnnual(int32_t level, uint32_t statusA, uint32_t statusB) = 0;
    virtual bool ShouldShowLuxuryPromotion(int32_t level, uint32_t statusA, uint32_t statusB) = 0;
    virtual const char16_t* GetStatusValue(uint32_t statusA) = 0;
    virtual const char16_t* GetTipText4(uint32_t statusA, int32_t days) = 0;
    virtual const char16_t* GetTipText6() = 0;
    virtual const char16_t* GetActiveVipText(uint32_t statusA) = 0;
    // Links of the "VipMainURL" templates (key index 0 to 16), tagged and signed; null without one.
    virtual const char16_t* GetSignedURL1(int32_t keyIndex, int32_t tag, const char16_t* suffix) = 0;
    virtual const char16_t* GetSignedURL2(int32_t keyIndex, const char16_t* tagText) = 0;
    virtual const char16_t* GetVipMainURL(const char16_t* linkTemplate, int32_t tag, const char16_t* suffix) = 0;
    virtual int32_t ExecuteCommand(const char16_t* command) = 0;
    virtual int32_t GetTipText9(char16_t* buffer, int32_t size) = 0;
    virtual const char16_t* GetGrowthNeedText(int32_t level, int32_t growth) = 0;
    virtual int32_t GetGrowthPercent(int32_t level, int32_t growth) = 0;
    virtual bool IsVipLapsed(uint32_t statusA) = 0;
    virtual bool ShouldShowLuxuryEntry(int32_t level, uint32_t statusA, uint32_t statusB) = 0;
    virtual bool ShouldShowLuxuryForBase(int32_t level, uint32_t statusA, uint32_t statusB) = 0;
    virtual const char16_t* GetAnnualIconPathAlways(uint32_t statusB) = 0;
    virtual const char16_t* GetTipText7() = 0;
    virtual const char16_t* GetExpiredVipText(uint32_t statusA) = 0;
    virtual const char16_t* GetTipText5(uint32_t statusA, int32_t days) = 0;
    virtual const char16_t* GetActiveVipText2(uint32_t statusA) = 0;
    virtual const char16_t* GetTipText8() = 0;
    // Tests on either status code; all false for VipStatus::kNone.
    virtual bool IsStatusActive(uint32_t status) = 0;
    virtual bool HasLongValidity(uint32_t status) = 0;
    virtual bool HasShortValidity(uint32_t status) = 0;
    virtual bool IsLastDay(uint32_t status) = 0;
    virtual bool IsRecentlyExpired(uint32_t status) = 0;
    virtual bool IsBaseVipActive(uint32_t statusA) = 0;
    virtual bool IsBaseVipExpired(uint32_t statusA) = 0;
    virtual bool IsBaseVipLongValid(uint32_t statusA) = 0;
    virtual bool IsBaseVipShortValid(uint32_t statusA) = 0;
    virtual bool IsBaseVipLastDay(uint32_t statusA) = 0;
    virtual bool IsLuxuryVipActive(uint32_t statusA) = 0;
    virtual bool IsLuxuryVipExpired(uint32_t statusA) = 0;
    virtual bool IsLuxuryVipLongValid(uint32_t statusA) = 0;
    virtual bool IsLuxuryVipShortValid(uint32_t statusA) = 0;
    virtual bool IsLuxuryVipLastDay(uint32_t statusA) = 0;
    virtual bool IsExpandVipActive(uint32_t statusA) = 0;
    virtual bool IsExpandVipExpired(uint32_t statusA) = 0;
    virtual bool IsExpandVipLongValid(uint32_t statusA) = 0;
    virtual bool IsExpandVipShortValid(uint32_t statusA) = 0;
    virtual bool IsExpandVipLastDay(uint32_t statusA) = 0;
    virtual bool ShouldShowLuxury(int32_t level, uint32_t statusA, uint32_t statusB) = 0;
    virtual const char16_t* GetSignedURL3(int32_t keyIndex, int32_t tag, const char16_t* superId,
                                          const char16_t* suffix) = 0;
    // Channel 0 the maker's payment service, 1 its virtual coin, 2 a phone bill.
    virtual int32_t GetPayChannel(int32_t channel, uint32_t statusA, uint32_t statusB) = 0;
    virtual int32_t GetCloseAllLuxury() = 0;
    virtual int32_t GetShowLuxuryInfo() = 0;
    // The purchase command with the refer and tag texts filled in; answered, not run.
    virtual const char16_t* OpenVip(const char16_t* refer, const char16_t* tag) = 0;
    virtual ~IVipInfoHelper() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
