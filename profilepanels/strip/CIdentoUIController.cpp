/*
 * Fills one box of the hall's main window with the own nickname, a VIP button group and a level
 * badge, and keeps them current. Create finds the controls by name, subscribes to the manager and
 * the repository and builds the two sub-controllers; later events lead back into the same refresh
 * methods. Those ask the manager for its records afresh on each run, so no copy of a record is
 * kept here. The badge has its own road, since it may have to wait for the hall's base data. What
 * has to be given back sits in m_held, so Destroy can also follow a Create that stopped halfway.
 */
#include "profilepanels/strip/CIdentoUIController.h"

#include <algorithm>

#include "core/files/HostPath.h"
#include "core/text/StringManipulate.h"
#include "core/ui/LayoutWords.h"
#include "ownplayer/records/IdentoBriefInfo.h"
#include "ownplayer/records/PlatLevelInfo.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/IPlatMissionManager.h"
#include "platform/sdk/IRootViewLoader.h"

namespace {

constexpr const char16_t* kSelfSettingCommand = u"lumora://selfsetting:%d";
constexpr size_t kSelfSettingUnits = 30;
constexpr int32_t kProfilePage = 1;
constexpr size_t kPathUnits = 260;

// The strip's own tracking tags and wording for the badge: the level tip as a bubble, the short
// wording, clickable.
constexpr int32_t kBadgeTooltipMode = 0;
constexpr int32_t kBadgeDetailedText = 0;
constexpr int32_t kBadgeClickable = 1;

}  // namespace

CIdentoUIController::CIdentoUIController() {
    // The repository is the hall's: its sink is removed only while the hall still hands it out.
    m_held->repositoryEvents.RemoveOnlyIf([this](IEventProducer* source) {
        // The global is looked up when the question is asked, not when the strip is made, so a
        // repository replaced in the meantime no longer compares equal.
        return ProducerOf(GetGlobalObject<IGameRepositoryManager>(kGameRepositoryGlobalId)) == source;
    });
}

CIdentoUIController::~CIdentoUIController() = default;

std::u16string CIdentoUIController::CleanNickName(const char16_t* name) {
    char16_t buffer[kNickNameUnits] = {};
    // The copy cuts before the cleaning, so removed characters still count towards the 39: 38
    // letters, a tab and "bcd" give the 38 letters. A null name leaves the zeroed buffer and gives
    // an empty string.
    if (name) (void)StringManipulate::CopyStringN(buffer, kNickNameUnits, name, kNickNameUnits - 1);
    (void)StringManipulate::RemoveControlChars(buffer, buffer, kNickNameUnits);
    return buffer;
}

// --- Interface -------------------------------------------------------------------------------------

int32_t CIdentoUIController::Create(KIV::IControl* box, int32_t vipKind, const char16_t* nameSuffix,
                                    int32_t badgeFlag) {
    // The answer is 1 only when the nickname controls, the manager, the repository and the VIP
    // group were all obtained. After a 0, subscriptions already made stay in m_held until Destroy.
    if (!box) return 0;
    // The suffix must be stored before the first lookup, because Named appends it to each control
    // name.
    if (nameSuffix) m_suffix = nameSuffix;
    m_badgeFlag = badgeFlag;
    m_box = box;
    m_rootView = box->GetRootView();

    m_nickStatic = FindInBox(u"Static_SelfNickName");
    m_nickLink = m_nickStatic ? FindInBox(u"HyperLink_SelfNickName") : nullptr;
    if (m_nickLink) (void)m_held->linkEvents.Observe(m_nickLink);
    const bool nickNameFound = m_nickStatic && m_nickLink;

    m_manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    if (!m_manager) return 0;
    (void)m_held->identoEvents.Observe(m_manager);
    auto* repository = GetGlobalObject<IGameRepositoryManager>(kGameRepositoryGlobalId);
    if (!repository) return 0;
    (void)m_held->repositoryEvents.Observe(repository);

    // The answer is dropped on purpose: a badge that is switched off or still waiting does not
    // fail Create.
    if (nickNameFound) (void)TryInitializePlatLevel();

    boost::shared_ptr<KIV::IControl> groupView;
    const bool loaded = LoadVipGroupView(groupView);
    m_held->vipGroup.Reset(CreateSharedObject<IVipInfoUIController>(kModuleName, kVipInfoUIControllerClassId));
    if (!loaded || !m_held->vipGroup) return 0;
    if (!m_held->vipGroup->Create(groupView.get(), vipKind, nameSuffix)) return 0;
    // Before the own records are ready this still answers 1 and sets no player; OnIdentoReady does
    // that later.
    if (!RefreshVipGroup()) return 0;
    return RefreshNickName() ? 1 : 0;
}

void CIdentoUIController::Destroy() {
    m_held.Reset();
    // Cleared so that OnLevelActivate no longer matches a control once the subscriptions are gone.
    m_levelButton = nullptr;
}

// Renews the badge, the group and the widths but not the nickname text, which only RefreshNickName
// writes. The link's width is set before the box lays itself out.
void CIdentoUIController::Refresh() {
    (void)RefreshLevelBadge();
    (void)RefreshVipGroup();
    (void)Relayout();
    if (m_box) {
        m_box->Relayout();
        m_box->Invalidate();
    }
    if (m_held->vipGroup) m_held->vipGroup->RefreshButtons();
}

// The answer tells only whether there is a VIP group; a badge that is absent or fails to refresh
// does not change it.
bool CIdentoUIController::RefreshPlatLevel() {
    if (!m_held->vipGroup) return false;
    m_held->vipGroup->RepositionVipTip();
    (void)RefreshLevelBadge();
    return true;
}

// --- Building --------------------------------------------------------------------------------------

KIV::IControl* CIdentoUIController::FindInBox(const char16_t* name) const {
    return m_box ? m_box->FindChild(Named(name).c_str()) : nullptr;
}

// The group's sub-view of the main layout, placed into "Box_Idento_VipInfo".
bool CIdentoUIController::LoadVipGroupView(boost::shared_ptr<KIV::IControl>& view) {
    // The host is searched from the root view, not from m_box as in FindInBox, and carries the
    // same suffix.
    KIV::IControl* host = m_rootView ? m_rootView->FindControl(Named(u"Box_Idento_VipInfo").c_str()) : nullptr;
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    if (!host || !loader) return false;
    char16_t path[kPathUnits] = {};
    if (!files::MakeHostPath(kMainLayout, path, kPathUnits)) return false;
    if (loader->LoadSubView(path, host, view, 1, kVipGroupView, m_suffix.c_str()) != 1 || !view) return false;
    // A loaded view counts only if it really hangs under the host box.
    return view->GetParent() == host;
}

// Runs from Create and again on each base data event. Neither caller uses the answer, so the 1 for
// "not ready yet" does not mean that a badge exists.
int32_t CIdentoUIController::TryInitializePlatLevel() {
    LogTrace(u"TryInitializePlatLevel entrace");  // text as the hall logs it
    if (!m_box) return 0;
    if (auto* repository = GetGlobalObject<IGameRepositoryManager>(kGameRepositoryGlobalId)) {
        const int32_t status = repository->GetBaseDataStatus();
        if (status != IGameRepositoryManager::kBaseDataReady) {
            // OnBaseDataIsReady tries again.
            LogTrace(u"TryInitializePlatLevel: GetBaseDataStatus=%d, not ready", status);
            return 1;
        }
    }
    auto* missions = GetGlobalObject<IPlatMissionManager>(kPlatMissionManagerGlobalId);
    if (!missions || !missions->IsPlatLevelEnabled()) return 0;
    KIV::IControl* button = FindInBox(u"Btn_PlatLevel");
    if (!button || !m_manager) return 0;
    m_levelButton = button;
    (void)m_held->levelEvents.Observe(button);
    // Shown only past the readiness and switch checks, so the button stays as the layout has it
    // while the level is off.
    button->Show(0);

    PlatLevelInfo record;
    if (!m_manager->GetNoticeBlock(record.bytes.data())) return 0;
    // The old badge is let go before the new one is made, so two never share the box when the base
    // data event comes twice.
    m_held->badge.Reset();
    m_held->badge.Reset(CreateSharedObject<IPlatLevelInfoUIController>(kModuleName, kPlatLevelInfoUIControllerClassId));
    if (!m_held->badge) return 0;
    return m_held->badge->Initialize(m_box, &record, kBadgeTooltipMode, kBadgeDetailedText, kBadgeClickable,
                                     m_suffix.c_str(), m_badgeFlag)
               ? 1
               : 0;
}

// --- Refreshing ------------------------------------------------------------------------------------

int32_t CIdentoUIController::RefreshNickName() {
    if (!m_manager || !m_nickStatic || !m_nickLink) return 0;
    // Asked once, so the control shown, the source of the name and the tooltip all follow the same
    // answer.
    const bool ready = m_manager->IsIdentoReady();
    std::u16string name;
    if (ready) {
        IdentoBriefInfo brief;
        m_manager->GetBaseBlock128(brief.bytes.data());
        name = CleanNickName(brief.GetText<IdentoBriefInfo::NickName>().c_str());
        m_nickStatic->Hide(1);
        m_nickLink->SetText(name.c_str());
        m_nickLink->Show(1);
    } else {
        name = CleanNickName(m_manager->GetNickName());
        m_nickLink->Hide(1);
        m_nickStatic->SetText(name.c_str());
        m_nickStatic->Show(1);
    }
    (void)Relayout();
    (void)RefreshLevelBadge();
    // m_box needs no check here: m_nickStatic is found through FindInBox, which gives null without
    // a box.
    if (m_box->IsVisible()) {
        // The box is laid out first, so RefreshPlatLevel places the VIP tip against the new
        // positions. This is the second badge refresh of the call; a hidden box gets only the
        // first.
        m_box->Relayout();
        (void)RefreshPlatLevel();
        m_box->Invalidate();
    }
    auto* provider = dynamic_cast<KIV::ITipHostProvider*>(m_rootView);
    KIV::ITipHost* host = provider ? provider->GetTipHost() : nullptr;
    KIV::IItemPropertyService* properties = host ? host->GetItemPropertyService() : nullptr;
    // Only the link gets a tooltip, as the static is the visible control until the records are
    // ready.
    if (ready && properties) {
        KIV::UIItemProperty property;
        properties->InitItemProperty(&property);
        property.Set<KIV::UIItemProperty::Kind>(KIV::UIItemProperty::kToolTipKind);
        property.SetText<KIV::UIItemProperty::Text>(name);
        (void)properties->SetItemProperty(m_nickLink, property);
    }
    return 1;
}

int32_t CIdentoUIController::RefreshVipGroup() {
    if (!m_manager || !m_held->vipGroup) return 0;
    if (m_manager->IsIdentoReady()) m_held->vipGroup->SetPlayer(m_manager->GetUin(), 0, -1, 0, 0);
    return 1;
}

int32_t CIdentoUIController::RefreshLevelBadge() {
    if (!m_held->badge || !m_manager) return 0;
    PlatLevelInfo record;
    if (!m_manager->GetNoticeBlock(record.bytes.data())) return 0;
    return m_held->badge->SetPlatLevel(&record, kBadgeTooltipMode, kBadgeDetailedText, kBadgeClickable,
                                       m_suffix.c_str())
               ? 1
               : 0;
}

// The nickname link gets the width the level box and the VIP box leave in the strip's box.
int32_t CIdentoUIController::Relayout() {
    if (!m_manager || !m_nickLink || !m_rootView) return 0;
    // Until then the static shows the name, so there is no link width to work out, and that counts
    // as success.
    if (!m_manager->IsIdentoReady()) return 1;
    if (!m_box->IsVisible()) return 0;
    const int32_t spacing = layout::LayoutWord(m_box, layout::kSpacingWord);
    // Example: a box of 170 with paddings 2 and 3 starts at 165. A level box of 40 and spacing 4
    // leave 121, and a VIP group of 41 with its spacing leaves 76.
    int32_t width = layout::ControlWidth(m_box) - layout::LayoutWord(m_box, layout::kLeftPaddingWord) -
                    layout::LayoutWord(m_box, layout::kRightPaddingWord);
    KIV::IControl* levelBox = FindInBox(u"Box_PlatLevel");
    if (levelBox && levelBox->IsVisible()) width -= layout::ControlWidth(levelBox) + spacing;
    KIV::IControl* vipBox = FindInBox(u"Box_Idento_VipInfo");
    if (vipBox && vipBox->IsVisible() && m_held->vipGroup) {
        // LayoutButtons supplies the width, and the box is fixed to the same number, so the box
        // and the sum below agree.
        const int32_t vipWidth = m_held->vipGroup->LayoutButtons();
        layout::SetFixedWidth(vipBox, vipWidth);
        width -= spacing + vipWidth;
    }
    // Neighbours wider than the box leave the link nothing, not a negative width.
    width = std::max(width, 0);
    RECT rect{};
    (void)m_nickLink->GetRect(&rect);
    rect.right = rect.left + width;
    m_nickLink->SetRect(rect);
    return 1;
}

// --- Events ----------------------------------------------------------------------------------------

void CIdentoUIController::IdentoSink::OnIdentoReady() {
    // The nickname comes last because its Relayout asks the VIP group for its width, and by then
    // the group knows its player.
    CIdentoUIController& strip = owner();
    (void)strip.RefreshVipGroup();
    (void)strip.RefreshLevelBadge();
    (void)strip.RefreshNickName();
}

void CIdentoUIController::OnBaseDataIsReady() {
    LogTrace(u"OnBaseDataIsReady entrace");  // text as the hall logs it
    (void)TryInitializePlatLevel();
}

void CIdentoUIController::OnNickNameClick(KIV::IControl* control) {
    if (!control || control != m_nickLink) return;
    char16_t command[kSelfSettingUnits] = {};
    (void)crt::FormatTo(command, kSelfSettingUnits, kSelfSettingCommand, kProfilePage);
    if (auto* executor = GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId))
        executor->Execute(command, 1, 0, 0);
}

// Any activation of the level button hides the manager's UI; the control is compared so that a
// foreign or null one does nothing.
void CIdentoUIController::OnLevelActivate(KIV::IControl* control) {
    if (control && control == m_levelButton && m_manager) m_manager->HideIdentoUI();
}
