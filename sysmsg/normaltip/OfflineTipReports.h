#pragma once
// The statistics reports of an offline tip, as the records the hall's statistics service takes:
// the tip shown, the bubble shown or ended with the do-not-remind box ticked, a click on a
// control with a statistics id, a clicked link to a game command, and the clicked control of a
// static-info tip.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/links/ClickReportInfo.h"
#include "platform/sdk/StatReportInfo.h"

namespace offlinetip {

// The message's fields a report names.
struct ReportedTip {
    uint32_t msgId = 0;
    uint32_t serviceType = 0;
    uint32_t subServiceType = 0;
    uint32_t displayIndex = 0;
    uint32_t displayVer = 0;
};

constexpr uint32_t kTipShownReport = 120001;
constexpr uint32_t kTipReplayedReport = 120004;
constexpr uint32_t kBubbleShownReport = 820001;
constexpr uint32_t kBubbleNoRemindReport = 820003;
constexpr uint32_t kGoToGameReport = 120002;
constexpr uint32_t kSnsBrowserReport = 120003;
constexpr uint32_t kLinkDataReport = 85;
constexpr uint32_t kStaticInfoReport = 95;
constexpr uint32_t kStaticInfoService = 102;  // ServiceType whose clicks send the static info
constexpr uint32_t kBubbleReportService = 100;

// MsgId, ServiceType and SubServiceType in decimal joined by "|".
std::u16string TipText(const ReportedTip& tip);

ClickReportInfo TipShownReport(const ReportedTip& tip, bool replay, uint32_t hallVersion);
ClickReportInfo BubbleReport(const ReportedTip& tip, uint32_t reportNumber, uint32_t hallVersion);
ClickReportInfo ControlClickReport(const ReportedTip& tip, uint32_t statId, uint32_t hallVersion);

// A clicked address that is a game command with a game: its report number (120003 for
// "LUMORA://SNSBROWSER", else 120002 for "LUMORA://GOTOGAME", the command first, letter case
// aside) and the decimal game id after "GAMEID=". Nothing for another address or game id 0.
struct LinkClick {
    uint32_t reportNumber = 0;
    int32_t gameId = 0;
};
std::optional<LinkClick> LinkClickOf(std::u16string_view address);
ClickReportInfo LinkClickReport(const ReportedTip& tip, const LinkClick& link, uint32_t hallVersion);
StatReportInfo LinkDataReport(const ReportedTip& tip, const LinkClick& link);
// The clicked control's name (at most 128 characters) with the service types.
StatReportInfo StaticInfoReport(const ReportedTip& tip, std::u16string_view controlName);

}  // namespace offlinetip
