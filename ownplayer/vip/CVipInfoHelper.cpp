#include "ownplayer/vip/CVipInfoHelper.h"

#include <vector>

#include "core/links/ClickReportTags.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ICommandExecutor.h"

namespace {

constexpr uint32_t kNone = VipStatus::kNone;

// Growth needed to reach the next level, and the level figures of the texts, by level 1 to 7.
constexpr int32_t kGrowthNeeded[7] = {300, 900, 3600, 7200, 14400, 43200, 0};
constexpr int32_t kLevelFigure[7] = {80, 100, 120, 150, 180, 200, 240};

struct KeyRow {
    const char16_t* key;
    const char16_t* page;  // the portal page of the default; null for the purchase command
};
constexpr KeyRow kKeys[CVipInfoHelper::kKeyCount] = {
    {u"VipURL", u"index.shtml?ADTAG=#ADTAG#"},
    {u"LuxuryVipURL", u"hhb%2Findex.shtml?ADTAG=#ADTAG#"},
    {u"AnnualFeeURL", u"year%2Fyear_index.shtml?ADTAG=#ADTAG#"},
    {u"PrivilegeURL", u"grow_myfreedom.shtml?ADTAG=#ADTAG#"},
    {u"NewPayURL", nullptr},
    {u"EnterRoomVipUrl", u"freedom_intoroom.shtml?ADTAG=#ADTAG#"},
    {u"ClearDullVipUrl", u"freedom_intoroom.shtml?ADTAG=#ADTAG#"},
    {u"KickPlayerVipUrl", u"freedom_kickup.shtml?ADTAG=#ADTAG#"},
    {u"VipDressURL", u"freedom_dress.shtml?ADTAG=#ADTAG#"},
    {u"FreeDom", u"freedom.shtml?ADTAG=#ADTAG#"},
    {u"VipFriend", u"portal%2Fv1%2Ffreedom%2Ffreedom_friendlimit.shtml?ADTAG=#ADTAG#"},
    {u"VipFace", u"freedom_moveface.shtml?ADTAG=#ADTAG#"},
    {u"UseGift", u"portal%2Fv1%2Ffreedom%2Ffreedom_used_gift.shtml?ADTAG=#ADTAG#"},
    {u"MonthGift", u"freedom_month_gift.shtml%3FADTAG=#ADTAG#"},
    {u"NotVipGuide", u"index.shtml?ADTAG=#ADTAG#"},
    {u"ExpandVipURL", u"portal%2Fv1%2Fsuper%2Fsuper.shtml?ADTAG=#ADTAG#"},
    {u"ExpandVipPrivURL", u"portal%2Fv1%2Fsuper%2Fsuperzz.shtml?superid=#SUPERID#&ADTAG=#ADTAG#"},
};
constexpr const char16_t* kPurchasePage = u"qd_pop_15%2Fpay_pop_all.html?refer=#REFER#&ADTAG=#ADTAG#";
constexpr const char16_t* kPurchaseCaption = u"开通会员";

bool HasLevel(int32_t level) { return level >= 1 && level <= 7; }

void ReplaceEvery(std::u16string& text, std::u16string_view what, std::u16string_view with) {
    if (what.empty()) return;
    size_t at = 0;
    while ((at = text.find(what.data(), at, what.size())) != std::u16string::npos) {
        text.replace(at, what.size(), with.data(), with.size());
        at += with.size();
    }
}

bool Given(const char16_t* text) { return text && *text; }

enum class IconFamily { Base, Expanded, Luxury };

// The icon paths, built once: index 0 is the name without number (levels outside 1 to 7).
// Static storage keeps an answered path valid for as long as the module is loaded.
const char16_t* IconPath(IconFamily family, bool running, int32_t level) {
    struct Family {
        const char16_t* plain;
        const char16_t* numbered;
    };
    static const Family kFamilies[3][2] = {
        {{u"Common\\icon\\QDp.bmp", u"Common\\icon\\QDp-%02d.bmp"},
         {u"Common\\icon\\QD.bmp", u"Common\\icon\\QD-%02d.bmp"}},
        {{u"Common\\Icon\\ExpandVip_gray.bmp", u"Common\\Icon\\ExpandVip%d_gray.bmp"},
         {u"Common\\Icon\\ExpandVip.bmp", u"Common\\Icon\\ExpandVip%d.bmp"}},
        {{u"Common\\Icon\\luxury_gray.bmp", u"Common\\Icon\\luxury%d_gray.bmp"},
         {u"Common\\Icon\\luxury.bmp", u"Common\\Icon\\luxury%d.bmp"}},
    };
    static const auto kTable = [] {
        std::array<std::array<std::array<std::u16string, 8>, 2>, 3> table;
        for (size_t f = 0; f < 3; ++f)
            for (size_t r = 0; r < 2; ++r) {
                table[f][r][0] = kFamilies[f][r].plain;
                for (int32_t n = 1; n <= 7; ++n)
                    table[f][r][static_cast<size_t>(n)] = crt::Format(kFamilies[f][r].numbered, n);
            }
        return table;
    }();
    const size_t index = HasLevel(level) ? static_cast<size_t>(level) : 0;
    return kTable[static_cast<size_t>(family)][running ? 1 : 0][index].c_str();
}

// Reads a setting text into a fixed buffer; the default when absent.
std::u16string ReadText(IClientDataFileAdapter* store, const char16_t* section, const char16_t* key,
                        const std::u16string& defaultText, size_t units) {
    std::vector<char16_t> buffer(units + 1, 0);
    store->GetStringDefault(section, key, buffer.data(), static_cast<uint32_t>(units), defaultText.c_str());
    buffer[units] = 0;
    buffer[units - 1] = 0;
    return std::u16string(buffer.data());
}

}  // namespace

CVipInfoHelper::CVipInfoHelper() {
    SetSignLogSink([this](int32_t level, const std::u16string& line) {
        if (GetLogHelper().IsLevelEnabled(level)) GetLogHelper().LogV(level, u"%s", line.c_str());
    });
    // The hall may let its repository go first: its sink comes off only while it is still there.
    m_repository.RemoveOnlyIf([this](IEventProducer* repository) {
        return ProducerOf(GetGlobalObject<IGameRepositoryManager>(kGameRepositoryGlobalId)) == repository;
    });
}

bool CVipInfoHelper::Initialize() {
    SetSignHostContext(HostContext());
    // The repository object tells its own sinks when the base data is ready; the hall's event
    // centre is not where it announces that to this helper.
    if (!m_repository.IsObserving()) {
        if (auto* repository = GetGlobalObject<IGameRepositoryManager>(kGameRepositoryGlobalId)) {
            if (!m_repository.Observe(repository))
                LogError(u"VipInfoHelper::Initialize the game repository has no event producer");
        }
    }
    LoadOptions();
    return true;
}

void CVipInfoHelper::OnBaseDataIsReady() {
    LogTrace(u"VipInfoHelper::OnBaseDataIsReady reload options");
    LoadOptions();
}

IClientDataFileAdapter* CVipInfoHelper::ConfigStore() const {
    return GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId);
}

const char16_t* CVipInfoHelper::KeyName(int32_t keyIndex) {
    return keyIndex >= 0 && keyIndex < kKeyCount ? kKeys[keyIndex].key : nullptr;
}

const std::u16string& CVipInfoHelper::GetTemplate(int32_t keyIndex) const {
    static const std::u16string empty;
    return keyIndex >= 0 && keyIndex < kKeyCount ? m_templates[static_cast<size_t>(keyIndex)] : empty;
}

std::u16string CVipInfoHelper::JumpLink(const char16_t* page) const {
    return u"https://" + GetLoginJumpHost() +
           u"/jump?clientuin=$UIN$&clientkey=$SIG$&aid=7000201&keyindex=1&u1=https%3A%2F%2F" + m_portalHost + u"%2F" +
           page;
}

std::u16string CVipInfoHelper::PurchaseCommand() const {
    return std::u16string(u"lumora://openembedwebdialog:Caption=") + kPurchaseCaption + u",Height=535,Width=500,URL=" +
           JumpLink(kPurchasePage);
}

std::u16string CVipInfoHelper::DefaultTemplate(int32_t keyIndex) const {
    const char16_t* page = kKeys[keyIndex].page;
    return page ? JumpLink(page) : PurchaseCommand();
}

void CVipInfoHelper::LoadOptions() {
    IClientDataFileAdapter* store = ConfigStore();
    if (!store) {
        LogWarning(u"VipInfoHelper::LoadOptions no configuration store");
        for (auto& t : m_templates) t.clear();
        return;
    }
    m_portalHost = ReadText(store, kLinkSection, kPortalHostKey, kDefaultPortalHost, kShortTextUnits);
    if (m_portalHost.empty()) m_portalHost = kDefaultPortalHost;
    for (int32_t i = 0; i < kKeyCount; ++i)
        m_templates[static_cast<size_t>(i)] =
            ReadText(store, kLinkSection, kKeys[i].key, DefaultTemplate(i), kTextUnits);
    int32_t value = 0;
    store->GetInt(kOptionSection, u"CloseAllLuxury", &value, 0);
    m_closeAllLuxury = value;
    value = 1;
    store->GetInt(kOptionSection, u"ShowLuxuryInfo", &value, 1);
    m_showLuxuryInfo = value;
    value = 4;
    store->GetInt(kOptionSection, u"ShowLuxuryStep", &value, 4);
    m_showLuxuryStep = value;
}

// --- Status tests -------------------------------------------------------------------------------

bool CVipInfoHelper::Grade(uint32_t status, uint32_t grade, uint32_t bits) {
    return status != kNone && (status & grade) && (status & bits);
}
bool CVipInfoHelper::IsStatusActive(uint32_t s) { return s != kNone && (s & VipStatus::kRunning); }
bool CVipInfoHelper::HasLongValidity(uint32_t s) { return s != kNone && (s & VipStatus::kAnnualLong); }
bool CVipInfoHelper::HasShortValidity(uint32_t s) {
    return s != kNone && (s & (VipStatus::kShort | VipStatus::kAnnualMid));
}
bool CVipInfoHelper::IsLastDay(uint32_t s) { return s != kNone && (s & VipStatus::kLastDay); }
bool CVipInfoHelper::IsRecentlyExpired(uint32_t s) { return s != kNone && (s & VipStatus::kEndedRecently); }
bool CVipInfoHelper::IsVipInactive(uint32_t s) { return s != kNone && !(s & VipStatus::kRunning); }
bool CVipInfoHelper::IsVipLapsed(uint32_t s) { return s != kNone && s != 0 && !(s & VipStatus::kRunning); }
bool CVipInfoHelper::IsVipAboutToExpire(uint32_t s) {
    return s != kNone && (s & (VipStatus::kBase | VipStatus::kLuxury | VipStatus::kExpanded)) &&
           (s & (VipStatus::kShort | VipStatus::kLastDay));
}

// --- Icons --------------------------------------------------------------------------------------

const char16_t* CVipInfoHelper::GetVipIconPath(int32_t level, uint32_t statusA) {
    if (statusA == 0 || statusA == kNone) return nullptr;
    const bool running = (statusA & VipStatus::kRunning) != 0;
    const IconFamily family = (statusA & VipStatus::kBase)       ? IconFamily::Base
                              : (statusA & VipStatus::kExpanded) ? IconFamily::Expanded
                                                                 : IconFamily::Luxury;
    return IconPath(family, running, level);
}

const char16_t* CVipInfoHelper::GetExpandVipIconPath(int32_t level, bool luxury, bool expanded) {
    if (level <= 0) return nullptr;
    const uint32_t grade = expanded ? VipStatus::kExpanded : luxury ? VipStatus::kLuxury : VipStatus::kBase;
    return GetVipIconPath(level, grade | VipStatus::kRunning);
}

const char16_t* CVipInfoHelper::GetAnnualIconPath(uint32_t statusB) {
    if (statusB == 0 || statusB == kNone || !(statusB & VipStatus::kAnnual)) return nullptr;
    if (statusB & VipStatus::kRunning) return u"Common\\Icon\\nian.bmp";
    if (statusB & VipStatus::kEndedRecently) return u"Common\\Icon\\niangray.bmp";
    return nullptr;
}

const char16_t* CVipInfoHelper::GetAnnualIconPathAlways(uint32_t statusB) {
    if (statusB == kNone) return nullptr;
    if ((statusB & VipStatus::kAnnual) && (statusB & VipStatus::kRunning)) return u"Common\\Icon\\nian.bmp";
    return u"Common\\Icon\\niangray.bmp";
}

const char16_t* CVipInfoHelper::GetAnnualIconPathColor(int32_t flag) {
    return flag ? u"Common\\Icon\\nian.bmp" : nullptr;
}

const char16_t* CVipInfoHelper::GetTrendIconPath(uint32_t statusA) {
    if (statusA == 0 || statusA == kNone) return nullptr;
    return (statusA & VipStatus::kEnded) ? u"Idento\\Icon\\decrease.bmp" : u"Idento\\Icon\\increase.bmp";
}

// --- Texts --------------------------------------------------------------------------------------

const char16_t* CVipInfoHelper::Answer(std::u16string& text, std::u16string value) {
    text = std::move(value);
    return text.c_str();
}

template <class... A>
const char16_t* CVipInfoHelper::TextOf(std::u16string& text, size_t units, uint32_t stringId, const A&... args) {
    std::vector<char16_t> buffer(units, 0);
    TextInto(buffer.data(), static_cast<int32_t>(units), stringId, args...);
    return Answer(text, std::u16string(buffer.data()));
}

template <class... A>
int32_t CVipInfoHelper::TextInto(char16_t* buffer, int32_t size, uint32_t stringId, const A&... args) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    if constexpr (sizeof...(A) == 0) {
        return LoadString(stringId, buffer, static_cast<size_t>(size));
    } else {
        std::vector<char16_t> format(kTextUnits, 0);
        if (LoadString(stringId, format.data(), format.size()) <= 0) return 0;
        SmartStringFormat(buffer, static_cast<size_t>(size), format.data(), args...);
        buffer[size - 1] = 0;
        return static_cast<int32_t>(std::u16string_view(buffer).size());
    }
}

const char16_t* CVipInfoHelper::GetVipLevelText(int32_t level, uint32_t statusA) {
    if (statusA == 0 || statusA == kNone || !(statusA & VipStatus::kRunning)) return nullptr;
    if (level < 1 || level > 6) return Answer(m_levelText, u"");
    return TextOf(m_levelText, kShortTextUnits, 37417, level, kLevelFigure[level - 1]);
}

const char16_t* CVipInfoHelper::GetVipStatusText(uint32_t statusB) {
    if (statusB == kNone || !(statusB & VipStatus::kAnnual)) return nullptr;
    if (statusB & VipStatus::kRunning) return TextOf(m_annualText, kShortTextUnits, 37418);
    return Answer(m_annualText, u"");
}

const char16_t* CVipInfoHelper::GetStatusValue(uint32_t statusA) {
    if (statusA == 0) return TextOf(m_result, kTextUnits, 400);
    return GetExpiredVipText(statusA);
}

const char16_t* CVipInfoHelper::GetExpiredVipText(uint32_t statusA) {
    if (IsBaseVipExpired(statusA)) return TextOf(m_result, kTextUnits, 401);
    if (IsLuxuryVipExpired(statusA)) return TextOf(m_result, kTextUnits, 402);
    if (IsExpandVipExpired(statusA)) return TextOf(m_result, kTextUnits, 428);
    return Answer(m_result, u"");
}

const char16_t* CVipInfoHelper::GetActiveVipText(uint32_t statusA) {
    if (statusA == kNone) return nullptr;
    if (IsBaseVipActive(statusA)) return TextOf(m_result, kTextUnits, 403);
    if (IsLuxuryVipActive(statusA)) return TextOf(m_result, kTextUnits, 421);
    return Answer(m_result, u"");
}

const char16_t* CVipInfoHelper::GetActiveVipText2(uint32_t statusA) { return GetActiveVipText(statusA); }

const char16_t* CVipInfoHelper::GetTipText4(uint32_t s, int32_t days) {
    if (IsExpandVipShortValid(s)) return TextOf(m_result, kTextUnits, 416, days);
    if (IsExpandVipLastDay(s)) return TextOf(m_result, kTextUnits, 429);
    if (IsLuxuryVipShortValid(s)) return TextOf(m_result, kTextUnits, 414, days);
    if (IsLuxuryVipLastDay(s)) return TextOf(m_result, kTextUnits, 415);
    if (IsBaseVipShortValid(s)) return TextOf(m_result, kTextUnits, 410, days);
    if (IsBaseVipLastDay(s)) return TextOf(m_result, kTextUnits, 411);
    return Answer(m_result, u"");
}

const char16_t* CVipInfoHelper::GetTipText5(uint32_t s, int32_t days) {
    if (s == kNone) return nullptr;
    if (IsBaseVipLongValid(s)) return TextOf(m_result, kTextUnits, 426);
    if (IsBaseVipShortValid(s)) return TextOf(m_result, kTextUnits, 410, days);
    if (IsBaseVipLastDay(s)) return TextOf(m_result, kTextUnits, 411);
    if (IsLuxuryVipLongValid(s)) return TextOf(m_result, kTextUnits, 426);
    if (IsLuxuryVipShortValid(s)) return TextOf(m_result, kTextUnits, 414, days);
    if (IsLuxuryVipLastDay(s)) return TextOf(m_result, kTextUnits, 415);
    if (IsExpandVipLongValid(s)) return TextOf(m_result, kTextUnits, 426);
    if (IsExpandVipShortValid(s)) return TextOf(m_result, kTextUnits, 416, days);
    if (IsExpandVipLastDay(s)) return TextOf(m_result, kTextUnits, 429);
    return Answer(m_result, u"");
}

const char16_t* CVipInfoHelper::GetTipText6() { return TextOf(m_result, kTextUnits, 408); }
const char16_t* CVipInfoHelper::GetTipText7() { return TextOf(m_result, kTextUnits, 425); }
const char16_t* CVipInfoHelper::GetTipText8() { return TextOf(m_result, kTextUnits, 408); }
int32_t CVipInfoHelper::GetTipText9(char16_t* buffer, int32_t size) { return TextInto(buffer, size, 424); }

int32_t CVipInfoHelper::GetTipText1(char16_t* buffer, int32_t size, uint32_t s, int32_t growth, int32_t level,
                                    int32_t days) {
    if (!buffer || size <= 0) return 0;
    auto growthText = [&]() -> int32_t {
        if (level >= 1 && level <= 6) return TextInto(buffer, size, 37416, level, growth, kGrowthNeeded[level - 1]);
        if (level == 7) return TextInto(buffer, size, 37420, 7, growth);
        return 0;
    };
    if (IsBaseVipLongValid(s)) return growthText();
    if (IsBaseVipShortValid(s)) return TextInto(buffer, size, 410, days);
    if (IsBaseVipLastDay(s)) return TextInto(buffer, size, 411);
    if (IsBaseVipExpired(s)) return TextInto(buffer, size, 401);
    if (IsLuxuryVipLongValid(s)) return growthText();
    if (IsLuxuryVipShortValid(s)) return TextInto(buffer, size, 414, days);
    if (IsLuxuryVipLastDay(s)) return TextInto(buffer, size, 415);
    if (IsLuxuryVipExpired(s)) return TextInto(buffer, size, 402);
    if (IsExpandVipLongValid(s)) return growthText();
    if (IsExpandVipShortValid(s)) return TextInto(buffer, size, 416, days);
    if (IsExpandVipLastDay(s)) return TextInto(buffer, size, 429);
    if (IsExpandVipExpired(s)) return TextInto(buffer, size, 428);
    return 0;
}

int32_t CVipInfoHelper::GetTipText2(char16_t* buffer, int32_t size, int32_t level, bool a, bool b) {
    if (!HasLevel(level)) return 0;
    return TextInto(buffer, size, b ? 74u : a ? 422u : 423u, level, kLevelFigure[level - 1]);
}

int32_t CVipInfoHelper::GetTipText3(char16_t* buffer, int32_t size, uint32_t s, int32_t annualDays, int32_t months) {
    if (HasLongValidity(s)) return TextInto(buffer, size, 417);
    if (HasShortValidity(s)) return TextInto(buffer, size, 418, annualDays, months);
    if (IsLastDay(s)) return TextInto(buffer, size, 419, months);
    if (IsRecentlyExpired(s)) return TextInto(buffer, size, 420, months);
    return 0;
}

const char16_t* CVipInfoHelper::GetGrowthNeedText(int32_t level, int32_t growth) {
    if (level >= 1 && level <= 6) return TextOf(m_result, kTextUnits, 37428, growth, kGrowthNeeded[level - 1]);
    if (level == 7) return Answer(m_result, crt::Format(u"%d", growth));
    return Answer(m_result, u"");
}

int32_t CVipInfoHelper::GetGrowthPercent(int32_t level, int32_t growth) {
    if (level >= 1 && level <= 6)
        return static_cast<int32_t>(static_cast<double>(growth) / static_cast<double>(kGrowthNeeded[level - 1]) *
                                    100.0);
    return level == 7 ? 85 : 0;
}

// --- Rules --------------------------------------------------------------------------------------

bool CVipInfoHelper::RuleL(int32_t level, uint32_t statusA, uint32_t statusB, bool c) const {
    if (statusA == kNone || statusB == kNone || !m_showLuxuryInfo || m_closeAllLuxury) return false;
    const bool annual = (statusB & VipStatus::kRunning) != 0;
    switch (m_showLuxuryStep) {
        case 1:
            return annual && level >= 5 && c;
        case 2:
            return annual && c;
        case 3:
            return level >= 4 && c;
        case 4:
            return c;
        default:
            return false;
    }
}

bool CVipInfoHelper::ShouldShowLuxuryPromotion(int32_t level, uint32_t a, uint32_t b) {
    return RuleL(level, a, b, IsBaseVipLongValid(a) || IsLuxuryVipLongValid(a));
}
bool CVipInfoHelper::ShouldShowLuxuryForBase(int32_t level, uint32_t a, uint32_t b) {
    return RuleL(level, a, b, IsBaseVipLongValid(a));
}
bool CVipInfoHelper::ShouldShowLuxury(int32_t level, uint32_t a, uint32_t b) {
    return RuleL(level, a, b, IsLuxuryVipLongValid(a));
}

bool CVipInfoHelper::ShouldShowLuxuryEntry(int32_t level, uint32_t a, uint32_t b) {
    if (IsStatusActive(b)) return false;
    if (IsLuxuryVipLongValid(a) || IsExpandVipLongValid(a)) return true;
    if (!IsBaseVipLongValid(a)) return false;
    if (ShouldShowLuxuryForBase(level, a, b) || ShouldShowLuxury(level, a, b)) return false;
    return true;
}

bool CVipInfoHelper::IsExpandVipWithoutAnnual(int32_t, uint32_t a, uint32_t b) {
    if (a == kNone) return false;
    return !IsStatusActive(b) && IsExpandVipLongValid(a);
}

int32_t CVipInfoHelper::GetPayChannel(int32_t channel, uint32_t a, uint32_t b) {
    if (IsStatusActive(b)) return 15;
    const char16_t* key = nullptr;
    int32_t value = 0;
    if (channel == 2) {
        key = u"PhoneGP";
        value = 10;
    } else if (IsLuxuryVipActive(a) && (channel == 0 || channel == 1)) {
        key = channel == 0 ? u"CoinvoGPL" : u"ZintGPL";
        value = channel == 0 ? 14 : 13;
    } else if (IsBaseVipActive(a) && (channel == 0 || channel == 1)) {
        key = channel == 0 ? u"CoinvoGP" : u"ZintGP";
        value = channel == 0 ? 13 : 12;
    } else {
        return 0;
    }
    if (IClientDataFileAdapter* store = ConfigStore()) {
        const int32_t fallback = value;
        store->GetInt(kOptionSection, key, &value, fallback);
    }
    return value;
}

// --- Links and commands -------------------------------------------------------------------------

const char16_t* CVipInfoHelper::Sign(const std::u16string& text) {
    std::vector<char16_t> out(kTextUnits, 0);
    if (SignUrl(text.c_str(), out.data(), out.size(), u"$UIN$", u"$SIG$")) {
        m_result.assign(out.data());
        // The signed address holds the login key: leave no copy behind in the work buffer.
        volatile char16_t* p = out.data();
        for (size_t i = 0; i < out.size(); ++i) p[i] = 0;
    } else {
        m_result = text;
    }
    return m_result.c_str();
}

const char16_t* CVipInfoHelper::TagAndSign(std::u16string text, int32_t tag, const char16_t* suffix,
                                           const char16_t* superId) {
    BuildTrackedUrl(static_cast<uint32_t>(tag), text, suffix, nullptr);
    if (Given(superId)) ReplaceEvery(text, u"#SUPERID#", superId);
    return Sign(text);
}

const char16_t* CVipInfoHelper::GetSignedURL1(int32_t keyIndex, int32_t tag, const char16_t* suffix) {
    if (keyIndex < 0 || keyIndex >= kKeyCount || m_templates[static_cast<size_t>(keyIndex)].empty()) return nullptr;
    return TagAndSign(m_templates[static_cast<size_t>(keyIndex)], tag, suffix, nullptr);
}

const char16_t* CVipInfoHelper::GetSignedURL3(int32_t keyIndex, int32_t tag, const char16_t* superId,
                                              const char16_t* suffix) {
    if (keyIndex < 0 || keyIndex >= kKeyCount || m_templates[static_cast<size_t>(keyIndex)].empty()) return nullptr;
    return TagAndSign(m_templates[static_cast<size_t>(keyIndex)], tag, suffix, superId);
}

const char16_t* CVipInfoHelper::GetSignedURL2(int32_t keyIndex, const char16_t* tagText) {
    if (keyIndex < 0 || keyIndex >= kKeyCount || keyIndex == 14 || m_templates[static_cast<size_t>(keyIndex)].empty())
        return nullptr;
    std::u16string text = m_templates[static_cast<size_t>(keyIndex)];
    if (Given(tagText)) {
        ReplaceEvery(text, u"#REFER#", tagText);
        ReplaceEvery(text, u"#ADTAG#", tagText);
    }
    return Sign(text);
}

const char16_t* CVipInfoHelper::GetVipMainURL(const char16_t* linkTemplate, int32_t tag, const char16_t* suffix) {
    if (!Given(linkTemplate)) return nullptr;
    return TagAndSign(linkTemplate, tag, suffix, nullptr);
}

const char16_t* CVipInfoHelper::CachedPanelURL(std::u16string& cache, const char16_t* key) {
    IClientDataFileAdapter* store = ConfigStore();
    if (!store) return nullptr;
    if (cache.empty()) cache = ReadText(store, u"PanelVip", key, u"", kTextUnits);
    return Sign(cache);
}

const char16_t* CVipInfoHelper::GetVipURL() { return CachedPanelURL(m_vipURL, u"VipURL"); }
const char16_t* CVipInfoHelper::GetYearVipURL() { return CachedPanelURL(m_yearVipURL, u"YearVipURL"); }
int32_t CVipInfoHelper::OpenVipURL() { return ExecuteCommand(GetVipURL()); }
int32_t CVipInfoHelper::OpenYearVipURL() { return ExecuteCommand(GetYearVipURL()); }

int32_t CVipInfoHelper::ExecuteCommand(const char16_t* command) {
    if (!Given(command)) return 0;
    ICommandExecutor* executor = GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId);
    if (!executor) {
        // The command may carry a signed address: it is not logged.
        LogError(u"VipInfoHelper::ExecuteCommand no command executor");
        return 0;
    }
    return executor->Execute(command, 1, 0, 0);
}

const char16_t* CVipInfoHelper::OpenVip(const char16_t* refer, const char16_t* tag) {
    std::u16string text = PurchaseCommand();
    if (IClientDataFileAdapter* store = ConfigStore())
        text = ReadText(store, u"EnterRoomInfo", u"OpenVipUrl", text, kTextUnits);
    if (Given(refer)) ReplaceEvery(text, u"#REFER#", refer);
    if (Given(tag)) ReplaceEvery(text, u"#ADTAG#", tag);
    return Answer(m_result, std::move(text));
}
