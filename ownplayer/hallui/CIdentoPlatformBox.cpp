/*
 * Wires the four platform buttons of the hall window and keeps the mission label, its tooltip and
 * the red dot in step with the mission service. Build runs once and attaches the sinks; from then
 * on button events and mission notifications drive everything, and Uninitialize detaches them. A
 * state change refreshes label, width and tooltip, while a value change decides on the red dot,
 * which a click on the mission button clears. Services are looked up through the owner at the time
 * of use, so a missing one skips its own step.
 */
#include "ownplayer/hallui/CIdentoPlatformBox.h"

#include <string>

#include "core/files/HostPath.h"
#include "core/files/TINIFileManipulate.h"
#include "core/links/ClickReportInfo.h"
#include "ownplayer/hallui/CIdentoUIManager.h"
#include "ownplayer/hallui/HallUiCommon.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/IPlatItemManager.h"
#include "platform/sdk/IStatReportCenter.h"
#include "platform/sdk/KIVExtensions.h"
#include "platform/tessaly2/Clock.h"

namespace {

// The three leading ids are the same in each click report; the fourth, one of the constants below,
// tells which button was clicked.
constexpr uint32_t kReportIds[3] = {40008, 2015060101, 129};
constexpr uint32_t kMissionReport = 3530001;
constexpr uint32_t kExchangeShopReport = 3530002;
constexpr uint32_t kMyItemsReport = 3530003;
constexpr uint32_t kSignInReport = 3530004;
// Longest text, in UTF-16 units, of the label and of one tooltip line; FormatPiece cuts what goes
// beyond it.
constexpr size_t kPieceUnits = 127;
constexpr uint32_t kCaptionUnits = 260;
// Words of a control's layout record: its width, and the spacing the button keeps around its
// image and label.
constexpr size_t kWidthWord = 4;
constexpr size_t kSpacingWords[3] = {6, 9, 10};

// Puts the value into the string resource used as the format, then cuts the result. A tooltip of
// two pieces is therefore at most 127 + 1 + 127 = 255 units long.
std::u16string FormatPiece(uint32_t stringId, int32_t value) {
    const std::u16string format = lmstring::GetString(stringId);
    std::u16string text = crt::Format(format.c_str(), value);
    if (text.size() > kPieceUnits) text.resize(kPieceUnits);
    return text;
}

}  // namespace

CIdentoPlatformBox::CIdentoPlatformBox(CIdentoUIManager& owner) : m_owner(owner) {
    // The mission service is the hall's: it is let go only while the hall still hands it out.
    m_missions.RemoveOnlyIf([this](IPlatMissionManager* missions) { return MissionManager() == missions; });
}

IPlatMissionManager* CIdentoPlatformBox::MissionManager() {
    return m_owner.GetGlobalObject<IPlatMissionManager>(kPlatMissionManagerGlobalId);
}

KIV::IKivToolTipManager* CIdentoPlatformBox::ToolTipManager() {
    KIV::IRootView* view = hallui::MainRootView(m_owner);
    return view ? view->GetToolTipManager() : nullptr;
}

void CIdentoPlatformBox::Build() {
    if (m_built) return;
    KIV::IRootView* view = hallui::MainRootView(m_owner);
    if (!view) return;
    // Set before the checks below, so a disabled platform or a missing control is final: a later
    // call does not try again.
    m_built = true;
    IPlatMissionManager* missions = MissionManager();
    // A missing mission service does not end the wiring: the buttons are still connected, but
    // Box_Plat is not made visible here. A service that reports the platform as disabled does end
    // it.
    if (missions) {
        if (!missions->IsPlatformEnabled()) return;
        if (KIV::IControl* box = view->FindControl(u"Box_Plat")) box->SetVisible(1);
    }
    // Each control is looked up only when every one before it was found.
    if (!m_missionButton.Observe(view->FindControl(u"BoxBtn_Mission"))) return;

    m_missionLabel = view->FindControl(u"Label_Mission");
    if (!m_missionLabel) return;
    if (missions) {
        // The sink goes on before the value is asked for, so a notification raised during that
        // call would already reach the box. The returned value itself is not used.
        m_missions.Observe(missions);
        missions->GetMissionValue();
    }
    // The text comes before the fit, because the button's width is computed from the label's
    // rectangle.
    SetMissionLabelText();
    FitMissionButtonWidth();
    UpdateMissionToolTip();

    if (!m_itemsButton.Observe(view->FindControl(u"BoxBtn_MyItems"))) return;

    if (!m_shopButton.Observe(view->FindControl(u"BoxBtn_ExchangeShop"))) return;
    if (KIV::IControl* caption = m_shopButton.GetSource()->FindChild(u"Label_ExchangeShop")) {
        auto* config = m_owner.GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId);
        char16_t text[kCaptionUnits] = {};
        // Without a configured name the caption keeps the text it already has.
        if (config && config->GetString(u"ExchangeShop", u"btnName", text, kCaptionUnits) > 0) {
            text[kCaptionUnits - 1] = 0;
            caption->SetText(text);
        }
    }

    if (!m_signInButton.Observe(view->FindControl(u"BoxBtn_SignIn"))) return;

    // Looked up last, so if any control before it is missing this stays null and ShowRedDot does
    // nothing, even though the mission button may work.
    m_redDot = view->FindControl(u"Mission_Reddot");
}

// Clearing the label and dot pointers turns SetMissionLabelText, FitMissionButtonWidth and
// ShowRedDot into no-ops from here on.
void CIdentoPlatformBox::Uninitialize() {
    for (ScopedSink<KIV::IControl>* button : {&m_missionButton, &m_itemsButton, &m_shopButton, &m_signInButton})
        button->Reset();
    m_missions.Reset();
    m_missionLabel = nullptr;
    m_redDot = nullptr;
}

void CIdentoPlatformBox::SetMissionLabelText() {
    if (!m_missionLabel) return;
    m_missionLabel->SetText(hallui::StringText(kLabelStringId, kPieceUnits).c_str());
}

void CIdentoPlatformBox::FitMissionButtonWidth() {
    KIV::IRootView* view = hallui::MainRootView(m_owner);
    KIV::IControl* button = m_missionButton.GetSource();
    if (!view || !button || !m_missionLabel) return;
    KIV::IControl* box = view->FindControl(u"Box_Plat_Box");
    KIV::IControl* image = button->FindChild(u"Image_Mission");
    // The first relayout lets the box take in the new label text before the rectangles are read;
    // the one after SetLayoutParam applies the new width.
    if (box) box->Relayout();
    if (!image) return;
    RECT labelRect, imageRect;
    m_missionLabel->GetRect(&labelRect);
    image->GetRect(&imageRect);
    KIV::LayoutParam param;
    if (!button->GetLayoutParam(&param)) return;
    // For example, a label of 50, an image of 16 and spacings of 2, 3 and 4 give a width of 75.
    param.words[kWidthWord] = RectWidth(labelRect) + RectWidth(imageRect) + param.words[kSpacingWords[0]] +
                              param.words[kSpacingWords[1]] + param.words[kSpacingWords[2]];
    button->SetLayoutParam(param);
    if (box) {
        box->Relayout();
        box->Invalidate();
    }
}

// Keeps at most one tooltip on the mission label: attached when the first count appears, updated
// in place while any count is left, and removed when both are zero.
void CIdentoPlatformBox::UpdateMissionToolTip() {
    IPlatMissionManager* missions = MissionManager();
    if (!missions) return;
    int32_t canAward = 0, inProcess = 0;
    missions->GetMissionCounts(&canAward, &inProcess);
    m_owner.LogTrace(u"CIdentoUIManager, get mission Num, CanAward:%d, InProcess:%d", canAward, inProcess);
    KIV::IKivToolTipManager* manager = ToolTipManager();
    if (canAward == 0 && inProcess == 0) {
        if (m_toolTipId != -1 && manager) manager->RemoveToolTip(m_toolTipId);
        // The id is forgotten even when no manager was there to remove the tooltip, so the next
        // non-zero count attaches a new one.
        m_toolTipId = -1;
        return;
    }
    if (!manager) return;
    std::u16string text;
    if (canAward != 0) text = FormatPiece(kCanAwardStringId, canAward);
    if (inProcess != 0) {
        // The line break goes in only between two pieces: counts 2 and 3 give two lines, 0 and 3 a
        // single line without a leading break.
        if (!text.empty()) text += u'\n';
        text += FormatPiece(kInProcessStringId, inProcess);
    }
    hallui::MissionToolTipRecord record;
    hallui::PrepareRecord(manager, record);
    record.Set<hallui::MissionToolTipRecord::Kind>(hallui::MissionToolTipRecord::kSendKind);
    record.SetText<hallui::MissionToolTipRecord::Text>(text);
    m_lastToolTip = record;
    const KIV::ToolTipInfo info = hallui::ToInfo(record);
    if (m_toolTipId == -1) {
        const int32_t id = manager->AttachToolTip(m_missionLabel, info);
        // An id of zero or less counts as a failed attach and is stored as -1, so the next change
        // tries to attach again instead of updating.
        m_toolTipId = id > 0 ? id : -1;
    } else {
        manager->UpdateToolTip(m_toolTipId, info);
    }
}

void CIdentoPlatformBox::ShowRedDot(bool show) {
    if (!m_redDot) return;
    m_redDot->SetVisible(show ? 1 : 0);
    // The parent is laid out again because showing or hiding the dot can change the room its
    // neighbours get.
    if (KIV::IControl* parent = m_redDot->GetParent()) {
        parent->Relayout();
        parent->Invalidate();
    }
}

// One sink serves all four buttons, so the control passed in decides which page opens. The report
// is sent whether or not the page's service was found.
void CIdentoPlatformBox::OnClick(KIV::IControl* control) {
    if (!control) return;
    if (m_missionButton.IsObserving(control)) {
        if (IPlatMissionManager* missions = MissionManager()) missions->OpenMissionPage(0, kPageSource, 0);
        // Opening the missions counts as having seen them; the dot stays off until
        // OnMissionValueChanged finds a reason to show it again.
        ShowRedDot(false);
        ReportClick(kMissionReport);
    } else if (m_shopButton.IsObserving(control)) {
        if (auto* items = m_owner.GetGlobalObject<IPlatItemManager>(kPlatItemManagerGlobalId))
            items->OpenExchangeShop(0, kPageSource);
        ReportClick(kExchangeShopReport);
    } else if (m_itemsButton.IsObserving(control)) {
        if (auto* items = m_owner.GetGlobalObject<IPlatItemManager>(kPlatItemManagerGlobalId))
            items->OpenMyItems(0, kPageSource);
        ReportClick(kMyItemsReport);
    } else if (m_signInButton.IsObserving(control)) {
        if (IPlatMissionManager* missions = MissionManager()) missions->OpenSignIn();
        ReportClick(kSignInReport);
    }
}

void CIdentoPlatformBox::OnMouseEnter(KIV::IControl* control) {
    if (!m_missionButton.IsObserving(control) || m_toolTipId == -1) return;
    auto* placement = dynamic_cast<KIV::IToolTipPlacement*>(ToolTipManager());
    if (!placement) return;
    RECT rect;
    control->GetScreenRect(&rect);
    // Centred under the button: left 101 and right 160 give x = 261 / 2 = 130, and a bottom of 230
    // gives y = 245.
    placement->ShowToolTipAt(m_toolTipId, (rect.left + rect.right) / 2, rect.bottom + 15);
}

void CIdentoPlatformBox::OnMouseLeave(KIV::IControl* control) {
    if (!m_missionButton.IsObserving(control) || m_toolTipId == -1) return;
    if (auto* placement = dynamic_cast<KIV::IToolTipPlacement*>(ToolTipManager())) placement->HideToolTip(m_toolTipId);
}

void CIdentoPlatformBox::OnMissionStateChanged(int32_t) {
    SetMissionLabelText();
    FitMissionButtonWidth();
    UpdateMissionToolTip();
}

// The first value is judged by the mission counts and by whether the box was already shown today,
// later ones by growth alone. The growth test runs for the first value too, against an initial
// last value of 0.
void CIdentoPlatformBox::OnMissionValueChanged(int32_t value) {
    if (m_firstNotification == 1) {
        IPlatMissionManager* missions = MissionManager();
        // Leaving here keeps the first-notification state and the last value, so the next value is
        // treated as the first again.
        if (!missions) return;
        if (!WasMissionBoxShownToday()) {
            int32_t canAward = 0, inProcess = 0;
            missions->GetMissionCounts(&canAward, &inProcess);
            if (canAward != 0 || inProcess != 0) ShowRedDot(true);
        }
        m_firstNotification = 0;
    }
    // Only a rise to a non-zero value shows the dot. After 5, a 4 does not; after a 0, a 1 does,
    // because the fall to 0 was stored as the last value.
    if (value != 0 && value != m_lastMissionValue && value > m_lastMissionValue) ShowRedDot(true);
    m_lastMissionValue = value;
}

// Compares the ShowTime stored in the user's Config.ini with the current time by calendar day, not
// by elapsed hours. No user id or no stored time counts as not shown.
bool CIdentoPlatformBox::WasMissionBoxShownToday() {
    IIdentoManager* owner = m_owner.Owner();
    const uint32_t uin = owner ? owner->GetUin() : 0;
    if (uin == 0) return false;
    const std::u16string path =
        files::GetHostFolder() + u"\\Config\\Users\\" + crt::Format(u"%u", uin) + u"\\Config.ini";
    const int64_t stored = files::ReadProfileInt64(path.c_str(), u"LoginMission", u"ShowTime", 0);
    // Only the low 32 bits are taken as the time, so a stored 2^32 + t reads as t.
    const int32_t shown = static_cast<int32_t>(static_cast<uint32_t>(stored));
    m_owner.LogTrace(u"得到的上次时间为：%d", shown);
    if (shown == 0) return false;
    auto* reports = m_owner.GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId);
    // The current time comes from this service; without it the box counts as shown, which keeps
    // the dot from appearing on the first value.
    if (!reports) return true;
    // One bias is applied to both times, so the day changes at local midnight for both.
    const int32_t bias = tessaly2::GetClock().GetTimeZoneBias();
    const tessaly2::CalendarTime then = tessaly2::ToCalendarTime(shown, 0, bias);
    const tessaly2::CalendarTime now = tessaly2::ToCalendarTime(reports->GetCurrentTime(), 0, bias);
    return then.year == now.year && then.month == now.month && then.day == now.day;
}

void CIdentoPlatformBox::ReportClick(uint32_t reportId) {
    auto* reports = m_owner.GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId);
    if (!reports) return;
    ClickReportInfo report;
    report.SetClickIds(kReportIds[0], kReportIds[1], kReportIds[2], reportId);
    reports->ReportClick(report.data());
}
