/*
 * Opens and serves the account menu of the main window. A click on the button reaches the button
 * sink, which builds the menu view if there is none yet and pops it up. A chosen entry comes back
 * through the menu sink by name, runs its action and is then reported. Hover is only passed on to
 * listeners. Initialize must find the main root view before clicks can arrive, and Uninitialize
 * undoes both subscriptions.
 */
#include "ownplayer/hallui/CSelfFaceMenuController.h"

#include <cstring>
#include <string_view>

#include "core/files/HostPath.h"
#include "core/links/ClickReportInfo.h"
#include "ownplayer/hallui/HallUiCommon.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/sdk/IStatReportCenter.h"

namespace {

// The first three ids are the same for both entries; only the fourth tells them apart.
constexpr uint32_t kReportIds[3] = {40001, 2013120602, 58};
constexpr uint32_t kShowDetailReport = 2720001;
constexpr uint32_t kSwitchAccountReport = 2720002;
constexpr size_t kPathUnits = 260;

}  // namespace

CSelfFaceMenuController::CSelfFaceMenuController() {
    // The button is the main window's: it is let go only while the window still holds it.
    m_buttonEvents.RemoveOnlyIf([this](KIV::IControl* button) { return FindButton() == button; });
}

// Members go in reverse order, so both subscriptions end before m_menuView and the sinks they
// point to.
CSelfFaceMenuController::~CSelfFaceMenuController() = default;

// Looked up afresh on each call, so the answer is what the window holds now; null without a view
// or button.
KIV::IControl* CSelfFaceMenuController::FindButton() {
    KIV::IRootView* view = hallui::MainRootView(*this);
    return view ? view->FindControl(kButtonName) : nullptr;
}

int32_t CSelfFaceMenuController::Initialize() {
    KIV::IRootView* view = hallui::MainRootView(*this);
    if (!view) return 0;
    m_buttonEvents.Observe(view->FindControl(kButtonName));
    return 1;
}

void CSelfFaceMenuController::Uninitialize() {
    m_buttonEvents.Reset();
    if (m_menuView) {
        // Unsubscribed while m_menuView still keeps the control alive. m_menu is a bare pointer
        // taken from that view, so it is cleared along with it.
        m_menuEvents.Reset();
        m_menuView->SetVisible(0);
        m_menuView.reset();
        m_menu = nullptr;
    }
}

void CSelfFaceMenuController::ButtonSink::OnClick(KIV::IControl*) { owner().OnButtonClick(); }
void CSelfFaceMenuController::ButtonSink::OnMouseEnter(KIV::IControl*) {
    owner().FireEvent(&ISelfFaceMenuControllerEvent::OnMenuButtonMouseEnter);
}
void CSelfFaceMenuController::ButtonSink::OnMouseLeave(KIV::IControl*) {
    owner().FireEvent(&ISelfFaceMenuControllerEvent::OnMenuButtonMouseLeave);
}

void CSelfFaceMenuController::MenuSink::OnMenuItemClick(KIV::IControl*, KIV::IControl*, const char16_t* itemName) {
    owner().OnItemChosen(itemName);
}

void CSelfFaceMenuController::OnButtonClick() {
    // A failed build is tried again on the next click.
    if (!m_menuView && !BuildMenu()) return;
    PopupMenu();
}

bool CSelfFaceMenuController::BuildMenu() {
    KIV::IRootViewLoader* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    if (!loader) {
        LogWarning(u"CSelfFaceMenuController::BuildMenu no layout loader\n");
        return false;
    }
    char16_t path[kPathUnits] = {};
    if (files::MakeHostPath(kLayoutFile, path, kPathUnits) <= 0) {
        LogWarning(u"CSelfFaceMenuController::BuildMenu layout path does not fit\n");
        return false;
    }
    boost::shared_ptr<KIV::IControl> view;
    if (loader->LoadSubView(path, nullptr, view, 1, kMenuView, nullptr) <= 0 || !view) {
        LogWarning(u"CSelfFaceMenuController::BuildMenu cannot load %s\n", kMenuView);
        return false;
    }
    KIV::IKivMenu* menu = view->GetInterface<KIV::IKivMenu>();
    if (!menu) {
        LogWarning(u"CSelfFaceMenuController::BuildMenu %s is not a menu\n", kMenuView);
        return false;
    }
    // Set only after every check has passed: a failed build leaves m_menuView empty, which is what
    // makes OnButtonClick try again.
    m_menuView = view;
    m_menu = menu;
    m_menu->SetVisible(0);
    m_menuEvents.Observe(m_menuView.get());
    return true;
}

void CSelfFaceMenuController::PopupMenu() {
    if (!m_menu) return;
    // Under the account button; the layout of "AccountMenuCtrl" gives the rest.
    RECT rect;
    if (KIV::IControl* button = FindButton()) button->GetScreenRect(&rect);
    // A button at {180, 60, 200, 80} puts the menu at (180, 80).
    m_menu->Popup(rect.left, rect.bottom);
}

// Names are compared whole; a null or unknown one does nothing and is not reported.
void CSelfFaceMenuController::OnItemChosen(const char16_t* itemName) {
    if (!itemName) return;
    if (std::u16string_view(itemName) == u"MenuItemShowDetail") {
        char16_t command[hallui::kSelfSettingCommandUnits] = {};
        crt::FormatTo(command, hallui::kSelfSettingCommandUnits, hallui::kSelfSettingCommand, 1);
        hallui::RunCommand(*this, command);
        ReportClick(kShowDetailReport);
    } else if (std::u16string_view(itemName) == u"MenuItemSwitchAccount") {
        if (ILobbyController* lobby = GetGlobalObject<ILobbyController>(kLobbyControllerGlobalId))
            lobby->SwitchAccount(0);
        // Reported even when there is no lobby controller to do the switch.
        ReportClick(kSwitchAccountReport);
    }
}

void CSelfFaceMenuController::ReportClick(uint32_t itemId) {
    IStatReportCenter* reports = GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId);
    if (!reports) return;
    ClickReportInfo report;
    report.SetClickIds(kReportIds[0], kReportIds[1], kReportIds[2], itemId);
    report.Set<ClickReportInfo::HallVersion>(hallui::RunningLobbyVersion(*this));
    report.Set<ClickReportInfo::Kind>(3);
    reports->ReportClick(report.data());
}
