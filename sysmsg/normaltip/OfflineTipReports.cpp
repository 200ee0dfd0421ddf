/*
 * Turns the numbers in a ReportedTip into filled statistics records and returns them by value;
 * nothing is sent or remembered here. Most click records start in ClickRecord, which sets the ids,
 * version and kind, after which the caller adds its texts. A clicked link takes two steps:
 * LinkClickOf first decides whether the address counts, and its result then feeds both
 * LinkClickReport and LinkDataReport.
 */
#include "sysmsg/normaltip/OfflineTipReports.h"

#include <string>

namespace offlinetip {

namespace {

constexpr uint32_t kReportKind = 3;
constexpr uint32_t kTipReportIds[3] = {50001, 2012070602, 30002};
constexpr uint32_t kBubbleReportIds[3] = {50001, 2013012901, 30030};
constexpr uint32_t kClickReportIds[4] = {40007, 2013060402, 42, 1250001};
// Longest game id read: any nine digits fit a 32-bit number.
constexpr size_t kMaxGameIdDigits = 9;

// "%d" of a word: the signed number it is printed as.
std::u16string Decimal(uint32_t value) {
    // The cast makes words from 2147483648 up print as negative numbers, so 4294967295 becomes
    // "-1". The result is plain ASCII, so widening it char by char is exact.
    const std::string digits = std::to_string(static_cast<int32_t>(value));
    return std::u16string(digits.begin(), digits.end());
}

// Taking the array by reference to exactly three ids lets the compiler refuse kClickReportIds,
// which has four; ControlClickReport therefore fills its record itself.
ClickReportInfo ClickRecord(const uint32_t (&ids)[3], uint32_t number, uint32_t hallVersion) {
    ClickReportInfo report;
    report.SetClickIds(ids[0], ids[1], ids[2], number);
    report.Set<ClickReportInfo::HallVersion>(hallVersion);
    report.Set<ClickReportInfo::Kind>(kReportKind);
    return report;
}

// Changes ASCII letters only, whatever the locale, and keeps one unit per unit.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

}  // namespace

std::u16string TipText(const ReportedTip& tip) {
    return Decimal(tip.msgId) + u"|" + Decimal(tip.serviceType) + u"|" + Decimal(tip.subServiceType);
}

ClickReportInfo TipShownReport(const ReportedTip& tip, bool replay, uint32_t hallVersion) {
    ClickReportInfo report = ClickRecord(kTipReportIds, replay ? kTipReplayedReport : kTipShownReport, hallVersion);
    report.SetText<ClickReportInfo::Text1>(TipText(tip));
    return report;
}

ClickReportInfo BubbleReport(const ReportedTip& tip, uint32_t reportNumber, uint32_t hallVersion) {
    ClickReportInfo report = ClickRecord(kBubbleReportIds, reportNumber, hallVersion);
    report.SetText<ClickReportInfo::Text1>(TipText(tip));
    return report;
}

// Unlike the other click records, this one carries the three tip numbers as separate texts, not
// joined by TipText, and the control's id as the fourth.
ClickReportInfo ControlClickReport(const ReportedTip& tip, uint32_t statId, uint32_t hallVersion) {
    ClickReportInfo report;
    report.SetClickIds(kClickReportIds[0], kClickReportIds[1], kClickReportIds[2], kClickReportIds[3]);
    report.Set<ClickReportInfo::HallVersion>(hallVersion);
    report.Set<ClickReportInfo::Kind>(kReportKind);
    report.SetText<ClickReportInfo::Text1>(Decimal(tip.msgId));
    report.SetText<ClickReportInfo::Text2>(Decimal(tip.serviceType));
    report.SetText<ClickReportInfo::Text3>(Decimal(tip.subServiceType));
    report.SetText<ClickReportInfo::Text4>(Decimal(statId));
    return report;
}

std::optional<LinkClick> LinkClickOf(std::u16string_view address) {
    std::u16string upper;
    upper.reserve(address.size());
    for (const char16_t c : address) upper.push_back(Upper(c));
    LinkClick link;
    // A search from the end limited to position 0 can only match at the start, so a command
    // further inside another address does not count.
    if (upper.rfind(u"LUMORA://SNSBROWSER", 0) == 0)
        link.reportNumber = kSnsBrowserReport;
    else if (upper.rfind(u"LUMORA://GOTOGAME", 0) == 0)
        link.reportNumber = kGoToGameReport;
    else
        return std::nullopt;
    // Only the first "GAMEID=" is looked at, wherever it stands after the command.
    const size_t at = upper.find(u"GAMEID=");
    if (at == std::u16string::npos) return std::nullopt;
    int32_t id = 0;
    // Skips the seven characters of "GAMEID=" and stops at the first non-digit: "123&x" runs 1,
    // 12, 123. A tenth digit rejects the whole link, so id stays at or below 999999999 and cannot
    // overflow; leading zeros count as digits too.
    for (size_t i = at + 7, n = 0; i < upper.size() && upper[i] >= u'0' && upper[i] <= u'9'; ++i, ++n) {
        if (n == kMaxGameIdDigits) return std::nullopt;  // no game has such an id
        id = id * 10 + (upper[i] - u'0');
    }
    // Also catches a "GAMEID=" with no digit after it, since id then never leaves 0.
    if (id == 0) return std::nullopt;
    link.gameId = id;
    return link;
}

ClickReportInfo LinkClickReport(const ReportedTip& tip, const LinkClick& link, uint32_t hallVersion) {
    ClickReportInfo report = ClickRecord(kTipReportIds, link.reportNumber, hallVersion);
    report.SetText<ClickReportInfo::Text1>(TipText(tip));
    return report;
}

StatReportInfo LinkDataReport(const ReportedTip& tip, const LinkClick& link) {
    StatReportInfo report;
    report.Start(kLinkDataReport, kLinkDataReport);
    // The values are told apart only by position, so their order must stay.
    report.SetValues({static_cast<int32_t>(tip.displayIndex), static_cast<int32_t>(tip.displayVer),
                      static_cast<int32_t>(tip.serviceType), static_cast<int32_t>(tip.subServiceType), link.gameId});
    report.Set<StatReportInfo::TextCount>(0);
    return report;
}

StatReportInfo StaticInfoReport(const ReportedTip& tip, std::u16string_view controlName) {
    StatReportInfo report;
    report.Start(kStaticInfoReport, kStaticInfoReport);
    report.SetValues({static_cast<int32_t>(tip.serviceType), static_cast<int32_t>(tip.subServiceType)});
    report.Set<StatReportInfo::TextCount>(1);
    report.SetText<StatReportInfo::Text>(std::u16string(controlName));
    return report;
}

}  // namespace offlinetip
