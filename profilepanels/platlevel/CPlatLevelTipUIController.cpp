/*
 * Loads the level tip's view, fills it from a level record and shows, moves or hides its window.
 * Create comes first: it loads the view, subscribes to it and its two links, and fills in the
 * record. Without a view, ShowAt and SetLevelInfo return false and Hide does nothing. Visibility
 * is asked from the window each time and not kept in a flag. The tracking value stored by Create
 * decides which tag a later link click passes on.
 */
#include "profilepanels/platlevel/CPlatLevelTipUIController.h"

#include <algorithm>

#include "core/files/HostPath.h"
#include "ownplayer/records/PlatLevelInfo.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/IPlatMissionManager.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/user32/Windows.h"
#include "profilepanels/platlevel/PlatLevelLinks.h"

namespace {

// Stands in a record's next-level field when there is no further level. It must not be used as an
// experience count in the texts.
constexpr uint32_t kTopLevel = 0xFFFFFFFF;
constexpr size_t kPathUnits = 260;
constexpr size_t kLevelTextUnits = 128;

// These names must match the controls in the tip's layout. The transition panel may be missing,
// and so may either link as far as showing the tip goes, but SetLevelInfo refuses to fill the view
// unless it finds all seven others.
constexpr const char16_t* kTransPanel = u"TransPanel_PlatLevelTip";
constexpr const char16_t* kObtainedExp = u"Label_ObtainedExp";
constexpr const char16_t* kExpToUpgradeName = u"Label_ExpToUpgradeName";
constexpr const char16_t* kExpToUpgrade = u"Label_ExpToUpgrade";
constexpr const char16_t* kProcessLeft = u"Image_LevelProcess_left";
constexpr const char16_t* kProcessBar = u"ProcessBar_Level";
constexpr const char16_t* kCurrentLevel = u"Label_CurrentLevel";
constexpr const char16_t* kNextLevel = u"Label_NextLevel";
constexpr const char16_t* kMyLevelLink = u"HyperLink_MyLevel";
constexpr const char16_t* kMissionLink = u"HyperLink_Mission";

}  // namespace

CPlatLevelTipUIController::~CPlatLevelTipUIController() = default;

// --- Interface -------------------------------------------------------------------------------------

boost::shared_ptr<KIV::IRootView> CPlatLevelTipUIController::Create(boost::shared_ptr<KIV::IRootView>& rootView,
                                                                    HWND owner, const PlatLevelInfo* record,
                                                                    int32_t tracking) {
    // Without a loader nothing changes: the caller gets the current view, which may be null, and
    // the old tracking value stays.
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    if (!loader) {
        rootView = m_rootView;
        return m_rootView;
    }
    m_tracking = tracking;
    char16_t path[kPathUnits] = {};
    if (files::MakeHostPath(kLayout, path, kPathUnits)) {
        Destroy();  // a second Create replaces the first view cleanly
        // A failed load leaves the member empty, so the setup below is skipped and the caller
        // receives null.
        m_rootView = loader->LoadRootView(path, owner, 0, 0);
    }
    if (m_rootView) {
        (void)m_rootView->CreateViewWindow(owner);
        m_held->rootViewSubscription.Observe(m_rootView.get());
        if (m_rootView->GetRootControl()) {
            // A missing link costs only its own click, but the record is filled in only when both
            // are present. The result of the fill is ignored, so a null record still yields a
            // usable view that SetLevelInfo can fill later.
            KIV::IControl* myLevel = m_rootView->FindControl(kMyLevelLink);
            KIV::IControl* mission = m_rootView->FindControl(kMissionLink);
            if (myLevel) m_held->myLevelSubscription.Observe(myLevel);
            if (mission) m_held->missionSubscription.Observe(mission);
            if (myLevel && mission) (void)SetLevelInfo(record);
        }
    }
    rootView = m_rootView;
    return m_rootView;
}

// Subscriptions go first, while the view and controls they observe are still held. In the reverse
// order they could be detaching from a view that is already destroyed.
void CPlatLevelTipUIController::Destroy() {
    m_held.Reset();
    m_rootView.reset();
}

// A visible tip is only moved, so repeated calls do not restart the transition. The move keeps the
// window topmost, leaves its size alone and does not take the focus from the host.
bool CPlatLevelTipUIController::ShowAt(int32_t x, int32_t y) {
    if (!m_rootView) return false;
    if (!IsTipVisible()) {
        RunTransition();
        m_rootView->ShowView(4);  // shown without being activated
    }
    (void)win::SetWindowPos(Window(), win::HWND_TOPMOST, x, y, 0, 0, win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    return true;
}

void CPlatLevelTipUIController::Hide() {
    // This check also covers a missing view, so the member can be used below without a second
    // test.
    if (!IsTipVisible()) return;
    RunTransition();
    m_rootView->HideView();
}

bool CPlatLevelTipUIController::IsTipVisible() { return m_rootView && win::IsWindowVisible(Window()); }

// Compares in client coordinates, with the right and bottom edges counted as outside. If the
// pointer or window cannot be queried, the answer is false and the caller treats the tip as not
// hovered.
bool CPlatLevelTipUIController::IsMouseOver() {
    if (!IsTipVisible()) return false;
    POINT point;
    RECT client;
    if (!win::GetCursorPos(&point) || !win::ScreenToClient(Window(), &point) || !win::GetClientRect(Window(), &client))
        return false;
    return point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom;
}

// Share of the current level already done, rounded down and kept within 0 to 100. With experience
// 80, start 70 and next level 200, it is 10 * 100 / 130 = 7. The first check prevents a division
// by zero, and the 64-bit values keep the product from overflowing and let experience below the
// start become negative, which is then clamped to 0.
int32_t CPlatLevelTipUIController::ProgressPercent(uint32_t experience, uint32_t levelStart, uint32_t nextLevel) {
    if (nextLevel <= levelStart) return 0;
    const int64_t done = int64_t{experience} - int64_t{levelStart};
    const int64_t span = int64_t{nextLevel} - int64_t{levelStart};
    return static_cast<int32_t>(std::clamp<int64_t>(done * 100 / span, 0, 100));
}

bool CPlatLevelTipUIController::SetLevelInfo(const PlatLevelInfo* record) {
    if (!m_rootView) return false;
    if (!record) return false;
    // Works on a copy, so all the values below belong together even if the caller's record changes
    // meanwhile.
    const PlatLevelInfo info = *record;
    const uint32_t level = info.Get<PlatLevelInfo::Level>();
    // Level 0 means there is nothing to show. It counts as success and leaves the texts as they
    // were.
    if (level == 0) return true;

    // All controls are looked up before the first one is changed, so a layout lacking one of them
    // returns false without leaving the tip half filled.
    KIV::IControl* obtained = m_rootView->FindControl(kObtainedExp);
    KIV::IControl* toUpgradeName = m_rootView->FindControl(kExpToUpgradeName);
    KIV::IControl* toUpgrade = m_rootView->FindControl(kExpToUpgrade);
    KIV::IControl* processLeft = m_rootView->FindControl(kProcessLeft);
    KIV::IControl* bar = m_rootView->FindControl(kProcessBar);
    KIV::IControl* current = m_rootView->FindControl(kCurrentLevel);
    KIV::IControl* next = m_rootView->FindControl(kNextLevel);
    // The bar must also offer the range interface. A control of another kind under that name is
    // treated as missing.
    auto* range = bar ? dynamic_cast<KIV::IRangeValue*>(bar) : nullptr;
    if (!obtained || !toUpgradeName || !toUpgrade || !processLeft || !range || !current || !next) return false;

    const uint32_t experience = info.Get<PlatLevelInfo::Experience>();
    const uint32_t start = info.Get<PlatLevelInfo::LevelStart>();
    const uint32_t nextLevel = info.Get<PlatLevelInfo::NextLevel>();
    const bool top = nextLevel == kTopLevel;

    obtained->SetText(crt::Format(u"%u", experience).c_str());
    if (top) {
        toUpgradeName->Hide(0);
        toUpgrade->Hide(0);
    } else {
        // An experience already past the next level has nothing left to gain, not a wrapped count.
        const uint32_t left = nextLevel > experience ? nextLevel - experience : 0;
        toUpgrade->SetText(crt::Format(u"%u", left).c_str());
    }
    if (level <= 1) processLeft->Hide(0);

    range->SetPos(0);
    range->SetPos(ProgressPercent(experience, start, nextLevel));

    current->SetText(LevelText(level).c_str());
    if (top)
        next->Hide(0);
    else
        next->SetText(LevelText(level + 1).c_str());

    // The new texts and hidden controls change the space needed, so the layout is recalculated
    // before the repaint.
    m_rootView->UpdateLayout();
    m_rootView->Invalidate();
    return true;
}

// --- Helpers ---------------------------------------------------------------------------------------

const char16_t* CPlatLevelTipUIController::Tag() const { return m_tracking == 1 ? kTipTag : platlevel::kHallTag; }

// Gives a null handle when there is no view.
HWND CPlatLevelTipUIController::Window() const { return m_rootView ? m_rootView->GetHWND() : nullptr; }

// The animation is optional: without the panel, showing and hiding still work, just without a
// transition.
void CPlatLevelTipUIController::RunTransition() {
    KIV::IControl* panel = m_rootView ? m_rootView->FindControl(kTransPanel) : nullptr;
    auto* trans = panel ? panel->GetInterface<KIV::ITransPanel>() : nullptr;
    if (trans) trans->StartTransition(500, 0);
}

std::u16string CPlatLevelTipUIController::LevelText(uint32_t level) {
    // The buffer starts zeroed, so if formatting writes nothing the result is an empty text and
    // not random characters.
    char16_t text[kLevelTextUnits] = {};
    (void)FormatResourceString(text, kLevelTextId, kLevelTextUnits, static_cast<int32_t>(level));
    return text;
}

// Tells the links apart by comparing the sender with the controls in the current view, and ignores
// any other sender. Both links pass the same tag.
void CPlatLevelTipUIController::OnLinkClick(KIV::IControl* control) {
    if (!control || !m_rootView) return;
    if (control == m_rootView->FindControl(kMyLevelLink)) {
        auto* executor = GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId);
        if (!executor) return;
        const std::u16string command =
            platlevel::MyLevelCommand(GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId), Tag());
        // An empty command means that no link could be built, so nothing is run.
        if (!command.empty()) (void)executor->Execute(command.c_str(), 1, 0, 0);
    } else if (control == m_rootView->FindControl(kMissionLink)) {
        if (auto* missions = GetGlobalObject<IPlatMissionManager>(kPlatMissionManagerGlobalId))
            missions->OpenMissionPage(0, Tag(), 0);
    }
}
