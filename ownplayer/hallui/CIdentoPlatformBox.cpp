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

constexpr uint32_t kReportIds[3] = {40008, 2015060101, 129};
constexpr uint32_t kMissionReport = 3530001;
constexpr uint32_t kExchangeShopReport = 3530002;
constexpr uint32_t kMyItemsReport = 3530003;
constexpr uint32_t kSignInReport = 3530004;
constexpr size_t kPieceUnits = 127;
constexpr uint32_t kCaptionUnits = 260;

std::u16string FormatPiece(uint32_t stringId, int32_t value) {
    const std::u16string format = lmstring::GetString(stringId);
    std::u16string text = crt::Format(format.c_str(), value);
    if (text.size() > kPieceUnits) text.resize(kPieceUnits);
    return text;
}

}  // namespace

CIdentoPlatformBox::~CIdentoPlatformBox() { Uninitialize(); }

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
    m_built = true;
    IPlatMissionManager* missions = MissionManager();
    if (missions) {
        if (!missions->IsPlatformEnabled()) return;
        if (KIV::IControl* box = view->FindControl(u"Box_Plat")) box->SetVisible(1);
    }
    // Each control is looked up only when every one before it was found.
    m_missionButton = view->FindControl(u"BoxBtn_Mission");
    if (!m_missionButton) return;
    m_missionButton->AddEventSink(&m_buttonSink, 0);

    m_missionLabel = view->FindControl(u"Label_Mission");
    if (!m_missionLabel) return;
    if (missions) {
        missions->AddEventSink(&m_missionSink, 0);
        m_missionSubscribed = missions;
        missions->GetMissionValue();
    }
    SetMissionLabelText();
    FitMissionButtonWidth();
    UpdateMissionToolTip();

    m_itemsButton = view->FindControl(u"BoxBtn_MyItems");
    if (!m_itemsButton) return;
    m_itemsButton->AddEventSink(&m_buttonSink, 0);

    m_shopButton = view->FindControl(u"BoxBtn_ExchangeShop");
    if (!m_shopButton) return;
    m_shopButton->AddEventSink(&m_buttonSink, 0);
    if (KIV::IControl* caption = m_shopButton->FindChild(u"Label_ExchangeShop")) {
        auto* config = m_owner.GetGlobalObject<IClientDataFileAdapter>(hallui::kConfigurationGlobalId);
        char16_t text[kCaptionUnits] = {};
        if (config && config->GetString(u"ExchangeShop", u"btnName", text, kCaptionUnits) > 0) {
            text[kCaptionUnits - 1] = 0;
            caption->SetText(text);
        }
    }

    m_signInButton = view->FindControl(u"BoxBtn_SignIn");
    if (!m_signInButton) return;
    m_signInButton->AddEventSink(&m_buttonSink, 0);

    m_redDot = view->FindControl(u"Mission_Reddot");
}

void CIdentoPlatformBox::Uninitialize() {
    for (KIV::IControl** button : {&m_missionButton, &m_itemsButton, &m_shopButton, &m_signInButton}) {
        if (*button) (*button)->RemoveEventSink(&m_buttonSink);
        *button = nullptr;
    }
    // The mission service is the hall's; it is still there when the module shuts down.
    if (m_missionSubscribed) {
        if (IPlatMissionManager* missions = MissionManager()) missions->RemoveEventSink(&m_missionSink);
        m_missionSubscribed = nullptr;
    }
    m_missionLabel = nullptr;
    m_redDot = nullptr;
}

void CIdentoPlatformBox::SetMissionLabelText() {
    if (!m_missionLabel) return;
    m_missionLabel->SetText(hallui::StringText(kLabelStringId, kPieceUnits).c_str());
}

void CIdentoPlatformBox::FitMissionButtonWidth() {
    KIV::IRootView* view = hallui::MainRootView(m_owner);
    if (!view || !m_missionButton || !m_missionLabel) return;
    KIV::IControl* box = view->FindControl(u"Box_Plat_Box");
    KIV::IControl* image = m_missionButton->FindChild(u"Image_Mission");
    if (box) box->Relayout();
    if (!image) return;
    RECT labelRect, imageRect;
    m_missionLabel->GetRect(&labelRect);
    image->GetRect(&imageRect);
    KIV::LayoutParam param;
    if (!m_missionButton->GetLayoutParam(&param)) return;
    param.words[4] = RectWidth(labelRect) + RectWidth(imageRect) + param.words[6] + param.words[9] + param.words[10];
    m_missionButton->SetLayoutParam(param);
    if (box) {
        box->Relayout();
        box->Invalidate();
    }
}

void CIdentoPlatformBox::UpdateMissionToolTip() {
    IPlatMissionManager* missions = MissionManager();
    if (!missions) return;
    int32_t canAward = 0, inProcess = 0;
    missions->GetMissionCounts(&canAward, &inProcess);
    m_owner.LogTrace(u"CIdentoUIManager, get mission Num, CanAward:%d, InProcess:%d", canAward, inProcess);
    KIV::IKivToolTipManager* manager = ToolTipManager();
    if (canAward == 0 && inProcess == 0) {
        if (m_toolTipId != -1 && manager) manager->RemoveToolTip(m_toolTipId);
        m_toolTipId = -1;
        return;
    }
    if (!manager) return;
    std::u16string text;
    if (canAward != 0) text = FormatPiece(kCanAwardStringId, canAward);
    if (inProcess != 0) {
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
        m_toolTipId = id > 0 ? id : -1;
    } else {
        manager->UpdateToolTip(m_toolTipId, info);
    }
}

void CIdentoPlatformBox::ShowRedDot(bool show) {
    if (!m_redDot) return;
    m_redDot->SetVisible(show ? 1 : 0);
    if (KIV::IControl* parent = m_redDot->GetParent()) {
        parent->Relayout();
        parent->Invalidate();
    }
}

void CIdentoPlatformBox::OnClick(KIV::IControl* control) {
    if (!control) return;
    if (control == m_missionButton) {
        if (IPlatMissionManager* missions = MissionManager()) missions->OpenMissionPage(0, kPageSource, 0);
        ShowRedDot(false);
        ReportClick(kMissionReport);
    } else if (control == m_shopButton) {
        if (auto* items = m_owner.GetGlobalObject<IPlatItemManager>(kPlatItemManagerGlobalId))
            items->OpenExchangeShop(0, kPageSource);
        ReportClick(kExchangeShopReport);
    } else if (control == m_itemsButton) {
        if (auto* items = m_owner.GetGlobalObject<IPlatItemManager>(kPlatItemManagerGlobalId))
            items->OpenMyItems(0, kPageSource);
        ReportClick(kMyItemsReport);
    } else if (control == m_signInButton) {
        if (IPlatMissionManager* missions = MissionManager()) missions->OpenSignIn();
        ReportClick(kSignInReport);
    }
}

void CIdentoPlatformBox::OnMouseEnter(KIV::IControl* control) {
    if (!control || control != m_missionButton || m_toolTipId == -1) return;
    auto* placement = dynamic_cast<KIV::IToolTipPlacement*>(ToolTipManager());
    if (!placement) return;
    RECT rect;
    control->GetScreenRect(&rect);
    placement->ShowToolTipAt(m_toolTipId, (rect.left + rect.right) / 2, rect.bottom + 15);
}

void CIdentoPlatformBox::OnMouseLeave(KIV::IControl* control) {
    if (!control || control != m_missionButton || m_toolTipId == -1) return;
    if (auto* placement = dynamic_cast<KIV::IToolTipPlacement*>(ToolTipManager())) placement->HideToolTip(m_toolTipId);
}

void CIdentoPlatformBox::OnMissionStateChanged(int32_t) {
    SetMissionLabelText();
    FitMissionButtonWidth();
    UpdateMissionToolTip();
}

void CIdentoPlatformBox::OnMissionValueChanged(int32_t value) {
    if (m_firstNotification == 1) {
        IPlatMissionManager* missions = MissionManager();
        if (!missions) return;
        if (!WasMissionBoxShownToday()) {
            int32_t canAward = 0, inProcess = 0;
            missions->GetMissionCounts(&canAward, &inProcess);
            if (canAward != 0 || inProcess != 0) ShowRedDot(true);
        }
        m_firstNotification = 0;
    }
    if (value != 0 && value != m_lastMissionValue && value > m_lastMissionValue) ShowRedDot(true);
    m_lastMissionValue = value;
}

bool CIdentoPlatformBox::WasMissionBoxShownToday() {
    IIdentoManager* owner = m_owner.Owner();
    const uint32_t uin = owner ? owner->GetUin() : 0;
    if (uin == 0) return false;
    const std::u16string path =
        files::GetHostFolder() + u"\\Config\\Users\\" + crt::Format(u"%u", uin) + u"\\Config.ini";
    const int64_t stored = files::ReadProfileInt64(path.c_str(), u"LoginMission", u"ShowTime", 0);
    const int32_t shown = static_cast<int32_t>(static_cast<uint32_t>(stored));
    m_owner.LogTrace(u"得到的上次时间为：%d", shown);
    if (shown == 0) return false;
    auto* reports = m_owner.GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId);
    if (!reports) return true;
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
