#include "ownplayer/vip/CSelfVipInfoHelper.h"

#include <ctime>
#include <string>

namespace {

constexpr uint32_t kNone = VipStatus::kNone;
constexpr size_t kMaxTipUrl = 1023;

void ReplaceEvery(std::u16string& text, std::u16string_view what, std::u16string_view with) {
    size_t at = 0;
    while ((at = text.find(what.data(), at, what.size())) != std::u16string::npos) {
        text.replace(at, what.size(), with.data(), with.size());
        at += with.size();
    }
}

// The decimal text of an application id, read unsigned; ten digits or more give an empty text.
std::u16string AppIdText(int32_t appId) {
    const std::string digits = std::to_string(static_cast<uint32_t>(appId));
    if (digits.size() >= 10) return std::u16string();
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

bool CSelfVipInfoHelper::Initialize() {
    if (m_helper) return true;
    IVipInfoHelper* helper = nullptr;
    if (CreateObjectFromDll(kModuleName, kVipInfoHelperClassId, helper) && helper) {
        m_helper.Reset(HostContext(), helper);
        if (m_helper->Initialize()) return true;
        m_helper.Reset();
    }
    LogError(u"VipInfoHelper initialize failed.\n");
    return false;
}

// --- The record ---------------------------------------------------------------------------------

void CSelfVipInfoHelper::SetVipInfo(const UserVipInfo* record) {
    if (!record) return;
    m_record = *record;
    m_growth = m_record.Get<UserVipInfo::GrowthValue>();
    m_level = m_record.Get<UserVipInfo::VipLevel>();
    if (m_level < 1 || m_growth < 0) {
        // Kept, but not evaluated: the player counts as no member.
        m_statusA = 0;
        m_statusB = 0;
        return;
    }
    ComputeStatusA();
    ComputeStatusB();
    LogTrace(u"SelfVipInfoHelper::SetVipInfo level %d growth %d status 0x%x annual 0x%x", m_level, m_growth, m_statusA,
             m_statusB);
}

void CSelfVipInfoHelper::ComputeStatusA() {
    const UserVipInfo& r = m_record;
    if (r.Get<UserVipInfo::MemberFlag>() == 0) {
        if (m_growth == 0) {
            m_statusA = 0;
        } else if (r.Get<UserVipInfo::BaseEnd>() == r.Get<UserVipInfo::ExpandedEnd>()) {
            m_statusA = VipStatus::kEnded | VipStatus::kExpanded;
        } else if (r.Get<UserVipInfo::BaseEnd>() == r.Get<UserVipInfo::LuxuryEnd>()) {
            m_statusA = VipStatus::kEnded | VipStatus::kLuxury;
        } else {
            m_statusA = VipStatus::kEnded | VipStatus::kBase;
        }
        return;
    }
    uint32_t grade;
    if (r.Get<UserVipInfo::ExpandedFlag>() == 1) {
        m_days = r.Get<UserVipInfo::ExpandedDaysLeft>();
        grade = VipStatus::kExpanded;
    } else if (r.Get<UserVipInfo::LuxuryFlag>() != 1) {
        m_days = r.Get<UserVipInfo::BaseDaysLeft>();
        grade = VipStatus::kBase;
    } else {
        m_days = r.Get<UserVipInfo::LuxuryDaysLeft>();
        grade = VipStatus::kLuxury;
    }
    if (m_days == 0)
        m_statusA = VipStatus::kLastDay | VipStatus::kRunning | grade;
    else if (m_days < 31)
        m_statusA = VipStatus::kShort | VipStatus::kRunning | grade;
    else
        m_statusA = VipStatus::kLong | VipStatus::kRunning | grade;
}

void CSelfVipInfoHelper::ComputeStatusB() {
    const UserVipInfo& r = m_record;
    if (m_statusA == 0) {
        m_statusB = 0;
        return;
    }
    m_annualDays = r.Get<UserVipInfo::AnnualDaysLeft>();
    if (m_annualDays >= 1 && m_annualDays > r.Get<UserVipInfo::BaseDaysLeft>()) {
        m_statusB = 0;
        return;
    }
    if (r.Get<UserVipInfo::AnnualFlag>() != 0) {
        constexpr uint32_t kRunningAnnual = VipStatus::kRunning | VipStatus::kAnnual;
        if (m_annualDays == 0)
            m_statusB = VipStatus::kLastDay | kRunningAnnual;
        else if (m_annualDays < 31)
            m_statusB = VipStatus::kShort | kRunningAnnual;
        else if (m_annualDays < 62)
            m_statusB = VipStatus::kAnnualMid | VipStatus::kShort | kRunningAnnual;
        else
            m_statusB = VipStatus::kAnnualLong | kRunningAnnual;
        // In 64 bits: a day count near the lower limit must not overflow.
        m_months = static_cast<int32_t>((402 - static_cast<int64_t>(m_annualDays)) / 31);
        return;
    }
    if (r.Get<UserVipInfo::NoAnnualFlag>() == 1) {
        m_statusB = 0;
        return;
    }
    m_statusB = VipStatus::kEnded | VipStatus::kAnnual |
                (m_annualDays < -31 ? VipStatus::kEndedLongAgo : VipStatus::kEndedRecently);
    // A negative day count from the server would wrap in the unsigned division; it counts as none.
    const int32_t count = r.Get<UserVipInfo::AnnualDayCount>();
    const uint32_t dayCount = count > 0 ? static_cast<uint32_t>(count) : 0u;
    m_months = static_cast<int32_t>((static_cast<uint64_t>(dayCount) + 30u) / 31u);
}

void CSelfVipInfoHelper::SetVipPair(const uint32_t* pair) {
    if (!pair) return;
    m_pair[0] = pair[0];
    m_pair[1] = pair[1];
}

const uint8_t* CSelfVipInfoHelper::GetVipItems(int32_t* count) {
    if (count) {
        const int32_t n = m_record.Get<UserVipInfo::ItemCount>();
        *count = n < 0                                              ? 0
                 : n > static_cast<int32_t>(UserVipInfo::kMaxItems) ? static_cast<int32_t>(UserVipInfo::kMaxItems)
                                                                    : n;
    }
    return m_record.bytes.data() + UserVipInfo::kItemsOffset;
}

VipDateInfo* CSelfVipInfoHelper::GetVipDateInfo(VipDateInfo* out) {
    if (!out) return out;
    out->Set<VipDateInfo::StartTime>(m_record.Get<UserVipInfo::BaseStart>());
    out->Set<VipDateInfo::EndTime>(m_record.Get<UserVipInfo::BaseEnd>());
    out->Set<VipDateInfo::YearBeginDate>(m_record.Get<UserVipInfo::YearBeginDate>());
    out->Set<VipDateInfo::YearEndDate>(m_record.Get<UserVipInfo::YearEndDate>());
    out->Set<VipDateInfo::GrowthSpeed>(m_record.Get<UserVipInfo::GrowthSpeed>());
    out->Set<VipDateInfo::HighestGrowthSpeed>(15);
    out->Set<VipDateInfo::LuxuryStartTime>(m_record.Get<UserVipInfo::LuxuryStart>());
    out->Set<VipDateInfo::LuxuryEndTime>(m_record.Get<UserVipInfo::LuxuryEnd>());
    out->Set<VipDateInfo::ExtraValue>(m_record.Get<UserVipInfo::ShortValue>());
    return out;
}

// --- Dates --------------------------------------------------------------------------------------

const char16_t* CSelfVipInfoHelper::FormatDate(int64_t seconds) {
    if (seconds < 0) return nullptr;
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&time, &local)) {
        LogWarning(u"SelfVipInfoHelper::FormatDate no local date for %I64d", seconds);
        return nullptr;
    }
    char16_t text[kDateUnits] = {};
    crt::FormatTo(text, kDateUnits, u"%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    text[kDateUnits - 1] = 0;
    m_result.assign(text);
    return m_result.c_str();
}

const char16_t* CSelfVipInfoHelper::GetVipEndDateText() { return DateText(m_record.Get<UserVipInfo::BaseEnd>()); }
const char16_t* CSelfVipInfoHelper::GetLuxuryVipEndDateText() {
    return DateText(m_record.Get<UserVipInfo::LuxuryEnd>());
}
const char16_t* CSelfVipInfoHelper::GetExpandVipEndDateText() {
    return DateText(m_record.Get<UserVipInfo::ExpandedEnd>());
}
const char16_t* CSelfVipInfoHelper::GetYearEndDateText() { return DateText(m_record.Get<UserVipInfo::YearEndDate>()); }
const char16_t* CSelfVipInfoHelper::GetRecordDateText() { return DateText(m_record.Get<UserVipInfo::RecordDate>()); }

const char16_t* CSelfVipInfoHelper::GetStartDateText() {
    if (m_statusA == 0 || m_statusA == kNone) return nullptr;
    if (m_statusA & VipStatus::kBase) return DateText(m_record.Get<UserVipInfo::BaseStart>());
    if (m_statusA & VipStatus::kLuxury) return DateText(m_record.Get<UserVipInfo::LuxuryStart>());
    if (m_statusA & VipStatus::kExpanded) return DateText(m_record.Get<UserVipInfo::ExpandedStart>());
    return nullptr;
}

// --- Forwarding ---------------------------------------------------------------------------------

void CSelfVipInfoHelper::GetVipInfoHelperIcon() {
    if (m_helper) m_helper->GetVipInfoHelperIcon();
}

const char16_t* CSelfVipInfoHelper::GetVipIconPath() {
    return Forward(&IVipInfoHelper::GetVipIconPath, nullptr, m_level, m_statusA);
}
const char16_t* CSelfVipInfoHelper::GetAnnualIconPath() {
    return Forward(&IVipInfoHelper::GetAnnualIconPath, nullptr, m_statusB);
}
const char16_t* CSelfVipInfoHelper::GetAnnualIconPathAlways() {
    return Forward(&IVipInfoHelper::GetAnnualIconPathAlways, nullptr, m_statusB);
}
const char16_t* CSelfVipInfoHelper::GetVipURL() { return Forward(&IVipInfoHelper::GetVipURL, nullptr); }
const char16_t* CSelfVipInfoHelper::GetYearVipURL() { return Forward(&IVipInfoHelper::GetYearVipURL, nullptr); }
int32_t CSelfVipInfoHelper::OpenVipURL() { return Forward(&IVipInfoHelper::OpenVipURL, 0); }
int32_t CSelfVipInfoHelper::OpenYearVipURL() { return Forward(&IVipInfoHelper::OpenYearVipURL, 0); }
const char16_t* CSelfVipInfoHelper::GetTipText6() { return Forward(&IVipInfoHelper::GetTipText6, nullptr); }
const char16_t* CSelfVipInfoHelper::GetTipText7() { return Forward(&IVipInfoHelper::GetTipText7, nullptr); }
const char16_t* CSelfVipInfoHelper::GetTipText8() { return Forward(&IVipInfoHelper::GetTipText8, nullptr); }
int32_t CSelfVipInfoHelper::GetShowLuxuryInfo() { return Forward(&IVipInfoHelper::GetShowLuxuryInfo, 0); }
int32_t CSelfVipInfoHelper::GetCloseAllLuxury() { return Forward(&IVipInfoHelper::GetCloseAllLuxury, 0); }
const char16_t* CSelfVipInfoHelper::GetTrendIconPath() {
    return Forward(&IVipInfoHelper::GetTrendIconPath, nullptr, m_statusA);
}
bool CSelfVipInfoHelper::IsVipInactive() { return Forward(&IVipInfoHelper::IsVipInactive, false, m_statusA); }
bool CSelfVipInfoHelper::IsVipAboutToExpire() { return Forward(&IVipInfoHelper::IsVipAboutToExpire, false, m_statusA); }
const char16_t* CSelfVipInfoHelper::GetStatusValue() {
    return Forward(&IVipInfoHelper::GetStatusValue, nullptr, m_statusA);
}
const char16_t* CSelfVipInfoHelper::GetActiveVipText() {
    return Forward(&IVipInfoHelper::GetActiveVipText, nullptr, m_statusA);
}
const char16_t* CSelfVipInfoHelper::GetExpiredVipText() {
    return Forward(&IVipInfoHelper::GetExpiredVipText, nullptr, m_statusA);
}
const char16_t* CSelfVipInfoHelper::GetActiveVipText2() {
    return Forward(&IVipInfoHelper::GetActiveVipText2, nullptr, m_statusA);
}
bool CSelfVipInfoHelper::IsVipLapsed() { return Forward(&IVipInfoHelper::IsVipLapsed, false, m_statusA); }
const char16_t* CSelfVipInfoHelper::GetTipText4() {
    return Forward(&IVipInfoHelper::GetTipText4, nullptr, m_statusA, m_days);
}
const char16_t* CSelfVipInfoHelper::GetTipText5() {
    return Forward(&IVipInfoHelper::GetTipText5, nullptr, m_statusA, m_days);
}
bool CSelfVipInfoHelper::IsExpandVipWithoutAnnual() {
    return Forward(&IVipInfoHelper::IsExpandVipWithoutAnnual, false, m_level, m_statusA, m_statusB);
}
bool CSelfVipInfoHelper::ShouldShowLuxuryPromotion() {
    return Forward(&IVipInfoHelper::ShouldShowLuxuryPromotion, false, m_level, m_statusA, m_statusB);
}
bool CSelfVipInfoHelper::ShouldShowLuxuryForBase() {
    return Forward(&IVipInfoHelper::ShouldShowLuxuryForBase, false, m_level, m_statusA, m_statusB);
}
bool CSelfVipInfoHelper::ShouldShowLuxuryEntry() {
    return Forward(&IVipInfoHelper::ShouldShowLuxuryEntry, false, m_level, m_statusA, m_statusB);
}
bool CSelfVipInfoHelper::ShouldShowLuxury() {
    return Forward(&IVipInfoHelper::ShouldShowLuxury, false, m_level, m_statusA, m_statusB);
}
const char16_t* CSelfVipInfoHelper::GetGrowthNeedText() {
    return Forward(&IVipInfoHelper::GetGrowthNeedText, nullptr, m_level, m_growth);
}
int32_t CSelfVipInfoHelper::GetGrowthPercent() {
    return Forward(&IVipInfoHelper::GetGrowthPercent, 0, m_level, m_growth);
}
bool CSelfVipInfoHelper::IsBaseVipActive() { return Forward(&IVipInfoHelper::IsBaseVipActive, false, m_statusA); }
bool CSelfVipInfoHelper::IsBaseVipExpired() { return Forward(&IVipInfoHelper::IsBaseVipExpired, false, m_statusA); }
bool CSelfVipInfoHelper::IsBaseVipLongValid() { return Forward(&IVipInfoHelper::IsBaseVipLongValid, false, m_statusA); }
bool CSelfVipInfoHelper::IsBaseVipShortValid() {
    return Forward(&IVipInfoHelper::IsBaseVipShortValid, false, m_statusA);
}
bool CSelfVipInfoHelper::IsBaseVipLastDay() { return Forward(&IVipInfoHelper::IsBaseVipLastDay, false, m_statusA); }
bool CSelfVipInfoHelper::IsLuxuryVipActive() { return Forward(&IVipInfoHelper::IsLuxuryVipActive, false, m_statusA); }
bool CSelfVipInfoHelper::IsLuxuryVipExpired() { return Forward(&IVipInfoHelper::IsLuxuryVipExpired, false, m_statusA); }
bool CSelfVipInfoHelper::IsLuxuryVipLongValid() {
    return Forward(&IVipInfoHelper::IsLuxuryVipLongValid, false, m_statusA);
}
bool CSelfVipInfoHelper::IsLuxuryVipShortValid() {
    return Forward(&IVipInfoHelper::IsLuxuryVipShortValid, false, m_statusA);
}
bool CSelfVipInfoHelper::IsLuxuryVipLastDay() { return Forward(&IVipInfoHelper::IsLuxuryVipLastDay, false, m_statusA); }
bool CSelfVipInfoHelper::IsExpandVipActive() { return Forward(&IVipInfoHelper::IsExpandVipActive, false, m_statusA); }
bool CSelfVipInfoHelper::IsExpandVipExpired() { return Forward(&IVipInfoHelper::IsExpandVipExpired, false, m_statusA); }
bool CSelfVipInfoHelper::IsExpandVipLongValid() {
    return Forward(&IVipInfoHelper::IsExpandVipLongValid, false, m_statusA);
}
bool CSelfVipInfoHelper::IsExpandVipShortValid() {
    return Forward(&IVipInfoHelper::IsExpandVipShortValid, false, m_statusA);
}
bool CSelfVipInfoHelper::IsExpandVipLastDay() { return Forward(&IVipInfoHelper::IsExpandVipLastDay, false, m_statusA); }

bool CSelfVipInfoHelper::IsAnnualActive() { return m_helper && m_helper->IsStatusActive(m_statusB); }
bool CSelfVipInfoHelper::IsAnnualLongValid() { return m_helper && m_helper->HasLongValidity(m_statusB); }
bool CSelfVipInfoHelper::IsAnnualShortValid() { return m_helper && m_helper->HasShortValidity(m_statusB); }
bool CSelfVipInfoHelper::IsAnnualLastDay() { return m_helper && m_helper->IsLastDay(m_statusB); }
bool CSelfVipInfoHelper::IsAnnualRecentlyExpired() { return m_helper && m_helper->IsRecentlyExpired(m_statusB); }

int32_t CSelfVipInfoHelper::ExecuteCommand(const char16_t* command) {
    return m_helper ? m_helper->ExecuteCommand(command) : 0;
}

int32_t CSelfVipInfoHelper::GetTipText1(char16_t* buffer, int32_t size) {
    return m_helper ? m_helper->GetTipText1(buffer, size, m_statusA, m_growth, m_level, m_days) : 0;
}

int32_t CSelfVipInfoHelper::GetTipText3(char16_t* buffer, int32_t size) {
    return m_helper ? m_helper->GetTipText3(buffer, size, m_statusB, m_annualDays, m_months) : 0;
}

const char16_t* CSelfVipInfoHelper::OpenVip(const char16_t* refer, const char16_t* tagText) {
    return m_helper ? m_helper->OpenVip(refer, tagText) : nullptr;
}

// --- Links --------------------------------------------------------------------------------------

const char16_t* CSelfVipInfoHelper::Link(int32_t keyIndex, int32_t tag, const char16_t* suffix) {
    return m_helper ? m_helper->GetSignedURL1(keyIndex, tag, suffix) : nullptr;
}

const char16_t* CSelfVipInfoHelper::WithAppId(const char16_t* link, int32_t appId) {
    if (!link) return nullptr;
    m_result.assign(link);
    ReplaceEvery(m_result, u"#APPID#", AppIdText(appId));
    return m_result.c_str();
}

const char16_t* CSelfVipInfoHelper::Keyword(int32_t keyIndex, int32_t tag, const char16_t* keyword, int32_t appId) {
    return WithAppId(Link(keyIndex, tag, keyword), appId);
}

const char16_t* CSelfVipInfoHelper::RunningKeyword(const char16_t* expanded, const char16_t* luxury,
                                                   const char16_t* base) {
    if (!m_helper) return nullptr;
    if (expanded && m_helper->IsExpandVipActive(m_statusA)) return expanded;
    if (luxury && m_helper->IsLuxuryVipActive(m_statusA)) return luxury;
    if (base && m_helper->IsBaseVipActive(m_statusA)) return base;
    return nullptr;
}

const char16_t* CSelfVipInfoHelper::GetOwnVipPageURL(int32_t tag) {
    if (m_statusA == kNone) return nullptr;
    int32_t key = -1;
    if (m_statusA & VipStatus::kBase) key = 0;
    if (m_statusA & VipStatus::kLuxury) key = 1;
    if (m_statusA & VipStatus::kExpanded) key = 15;
    return key < 0 ? nullptr : Link(key, tag, nullptr);
}

const char16_t* CSelfVipInfoHelper::GetAnnualFeeURL(int32_t tag, const char16_t* suffix) {
    return Link(2, tag, suffix);
}
const char16_t* CSelfVipInfoHelper::GetNotVipGuideURL(int32_t tag) { return Link(14, tag, u"TXT"); }
const char16_t* CSelfVipInfoHelper::GetVipMainPageURL(int32_t tag) { return Link(0, tag, nullptr); }
const char16_t* CSelfVipInfoHelper::GetNewPayURL(int32_t tag, const char16_t* suffix) { return Link(4, tag, suffix); }
const char16_t* CSelfVipInfoHelper::GetExpandVipURL(int32_t tag, const char16_t* suffix) {
    return Link(15, tag, suffix);
}
const char16_t* CSelfVipInfoHelper::GetExpandVipURL2(int32_t tag, const char16_t* suffix) {
    return Link(15, tag, suffix);
}
const char16_t* CSelfVipInfoHelper::GetEnterRoomVipURL(int32_t tag) { return Link(5, tag, nullptr); }
const char16_t* CSelfVipInfoHelper::GetClearDullVipURL(int32_t tag) { return Link(6, tag, nullptr); }
const char16_t* CSelfVipInfoHelper::GetKickPlayerVipURL(int32_t tag) { return Link(7, tag, nullptr); }
const char16_t* CSelfVipInfoHelper::GetVipDressURL(int32_t tag) { return Link(8, tag, nullptr); }
const char16_t* CSelfVipInfoHelper::GetVipFriendURL(int32_t tag) { return Link(10, tag, nullptr); }
const char16_t* CSelfVipInfoHelper::GetUseGiftURL(int32_t tag) { return Link(12, tag, nullptr); }
const char16_t* CSelfVipInfoHelper::GetFreeDomURL(int32_t tag, const char16_t* suffix) { return Link(9, tag, suffix); }
const char16_t* CSelfVipInfoHelper::GetVipFaceURL(int32_t tag, const char16_t* suffix) { return Link(11, tag, suffix); }
const char16_t* CSelfVipInfoHelper::GetMonthGiftURL(int32_t tag, const char16_t* suffix) {
    return Link(13, tag, suffix);
}

const char16_t* CSelfVipInfoHelper::GetNewPayURLWithTag(const char16_t* tagText) {
    return m_helper ? m_helper->GetSignedURL2(4, tagText) : nullptr;
}
const char16_t* CSelfVipInfoHelper::GetKickPlayerVipURLWithTag(const char16_t* tagText) {
    return m_helper ? m_helper->GetSignedURL2(7, tagText) : nullptr;
}

const char16_t* CSelfVipInfoHelper::GetOwnPayURL() {
    // An unknown status (no record yet, all bits set) is no grade: the new-pay link.
    int32_t key = 4;
    if (m_statusA != kNone) {
        if (m_statusA & VipStatus::kExpanded)
            key = 15;
        else if (m_statusA & VipStatus::kLuxury)
            key = 1;
        else if (m_statusA & VipStatus::kBase)
            key = 0;
    }
    return Link(key, 12, nullptr);
}

const char16_t* CSelfVipInfoHelper::GetPayActionURL() {
    if (!m_helper) return nullptr;
    const char16_t* suffix = u"UP";
    if (m_helper->IsLuxuryVipActive(m_statusA) || m_helper->IsExpandVipActive(m_statusA))
        suffix = u"XUFEI";
    else if (m_statusA == 0)
        suffix = u"OPEN";
    return Link(4, 15, suffix);
}

const char16_t* CSelfVipInfoHelper::GetLuxuryTipUrl(int32_t tag, const char16_t* suffix, int32_t appId) {
    return WithAppId(Link(1, tag, suffix), appId);
}
const char16_t* CSelfVipInfoHelper::GetVipTipUrl(int32_t tag, const char16_t* suffix, int32_t appId) {
    return WithAppId(Link(0, tag, suffix), appId);
}
const char16_t* CSelfVipInfoHelper::GetAppTipUrl(int32_t tag, const char16_t* superId, const char16_t* suffix,
                                                 int32_t appId) {
    return WithAppId(m_helper ? m_helper->GetSignedURL3(16, tag, superId, suffix) : nullptr, appId);
}

const char16_t* CSelfVipInfoHelper::GetExpiredKeyword(int32_t tag, int32_t appId) {
    if (!m_helper) return nullptr;
    if (m_statusA == 0) return Keyword(4, tag, u"NOTQUELLIS", appId);
    if (m_helper->IsBaseVipExpired(m_statusA)) return Keyword(4, tag, u"10GUOQI", appId);
    if (m_helper->IsLuxuryVipExpired(m_statusA)) return Keyword(4, tag, u"15GUOQI", appId);
    if (m_helper->IsExpandVipExpired(m_statusA)) return Keyword(15, tag, u"SPGUOQI", appId);
    return Keyword(4, tag, nullptr, appId);
}

const char16_t* CSelfVipInfoHelper::GetUpgradeKeyword(int32_t tag) {
    if (!m_helper) return nullptr;
    const char16_t* keyword = u"BUTTON";
    if (m_helper->IsLuxuryVipActive(m_statusA))
        keyword = u"BUTTON.15SJ";
    else if (m_helper->IsBaseVipActive(m_statusA))
        keyword = u"BUTTON.10SJ";
    return Link(4, tag, keyword);
}

const char16_t* CSelfVipInfoHelper::GetUpgradeTipUrl(int32_t tag, int32_t appId) {
    return Keyword(4, tag, RunningKeyword(nullptr, u"15SJ", u"10SJ"), appId);
}
const char16_t* CSelfVipInfoHelper::GetRenewKeyword(int32_t tag, int32_t appId) {
    return Keyword(4, tag, RunningKeyword(u"SPXUFEI", u"15XUFEI", u"10XUFEI"), appId);
}
const char16_t* CSelfVipInfoHelper::GetRenewYearTipUrl(int32_t tag, int32_t appId) {
    return Keyword(4, tag, u"XUFEIYEAR", appId);
}
const char16_t* CSelfVipInfoHelper::GetOpenYearKeyword(int32_t tag, int32_t appId) {
    return Keyword(4, tag, RunningKeyword(u"SPOPENYEAR", u"15OPENYEAR", u"10OPENYEAR"), appId);
}
const char16_t* CSelfVipInfoHelper::GetOpenYearTipUrl(int32_t tag, int32_t appId) {
    return Keyword(4, tag, u"OPENYEAR", appId);
}
const char16_t* CSelfVipInfoHelper::GetRaiseKeyword(int32_t tag, int32_t appId) {
    return Keyword(4, tag, RunningKeyword(u"SPUP", u"15UP", u"10UP"), appId);
}
const char16_t* CSelfVipInfoHelper::GetPrivilegeTipUrl(int32_t tag, int32_t appId) {
    return Keyword(3, tag, nullptr, appId);
}
const char16_t* CSelfVipInfoHelper::GetAnnualFeeTipUrl(int32_t tag, int32_t appId) {
    return Keyword(2, tag, nullptr, appId);
}

const char16_t* CSelfVipInfoHelper::GetTipUrl(const char16_t* linkTemplate, int32_t tag, int32_t appId) {
    if (!linkTemplate || !*linkTemplate || !m_helper) return nullptr;
    const char16_t* suffix = u"CITRIN";
    if (m_helper->IsLuxuryVipActive(m_statusA))
        suffix = u"CITRIN.SP";
    else if (m_helper->IsBaseVipActive(m_statusA))
        suffix = u"CITRIN.HHB";
    const char16_t* link = m_helper->GetVipMainURL(linkTemplate, tag, suffix);
    if (!link) return nullptr;
    m_result.assign(link);
    if (appId == -1) return m_result.c_str();
    const size_t at = m_result.find(u"#APPID#");
    if (at == std::u16string::npos) return m_result.c_str();
    const std::u16string id = AppIdText(appId);
    if (m_result.size() - 7 + id.size() > kMaxTipUrl) {
        LogWarning(u"SelfVipInfoHelper::GetTipUrl link with the application id is too long");
        m_result.clear();
        return m_result.c_str();
    }
    m_result.replace(at, 7, id);
    return m_result.c_str();
}
