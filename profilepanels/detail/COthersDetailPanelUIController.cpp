/*
 * Opens a window for one player and fills it in two stages: ShowPlayer loads the view, binds the
 * controls, starts the avatar, puts the UIN in the title and sends the request; the answer later
 * fills the labels and retitles the window. The stored UIN ties the stages together, because
 * answers for other players are dropped by comparing with it. Controls are looked up by name and a
 * missing one is skipped, so a panel without a window still asks and logs. Initialize must come
 * first, and Uninitialize takes the sinks off while the shared objects stay until the panel goes.
 */
#include "profilepanels/detail/COthersDetailPanelUIController.h"

#include "core/files/HostPath.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/PlatLevelInfo.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/IPlatMissionManager.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/user32/Windows.h"

namespace {

constexpr size_t kPathUnits = 260;
constexpr uint32_t kTitleUnits = 128;
constexpr uint32_t kGenderUnits = 10;
constexpr int32_t kShowCommand = 5;
constexpr int32_t kRestoreCommand = 9;
constexpr int32_t kCloseReason = 8;

// The avatar as this panel shows it.
constexpr int32_t kAvatarFlagA = 1;
constexpr int32_t kAvatarFlagB = 0;

// The VIP group and the badge as this panel places them.
constexpr int32_t kVipGroupKind = 7;
// The two bits can be set together; BuildVipGroup then lets the super bit win, so the group is
// never told both.
constexpr uint8_t kLuxuryVipBit = 0x1;
constexpr uint8_t kSuperVipBit = 0x2;
constexpr int32_t kBadgeTooltipMode = 1;
constexpr int32_t kBadgeTracking = -1;

// Any other value has no text and leaves the gender label empty.
constexpr int32_t kMale = 1;
constexpr int32_t kFemale = 2;

// The texts of another player's profile, each a field of its own: a server record may fill one
// to the end without a terminator, so each is read within its field only.
struct ProfileTexts {
    using NickName = AvatarProfileInfo::NickName;
    using GameFeeling = RecordText<8444, 51>;
    using Region = AvatarProfileInfo::RegionText;
    using Constellation = RecordText<9126, 16>;
    using Zodiac = RecordText<9158, 16>;
    using BloodType = RecordText<9190, 16>;
    using PlatLevel = RecordBlock<AvatarProfileInfo::kPlatLevelOffset, PlatLevelInfo::kSize>;
};

}  // namespace

COthersDetailPanelUIController::~COthersDetailPanelUIController() = default;

// --- Interface -------------------------------------------------------------------------------------

bool COthersDetailPanelUIController::Initialize() {
    // Looked up before anything is subscribed, so a refused Initialize leaves nothing to undo.
    m_pDataManager = GetGlobalObject<IPlayerInfoDataManager>(kPlayerInfoDataManagerGlobalId);
    if (!m_pDataManager) return false;
    (void)m_dataEvents.Observe(m_pDataManager, 0);
    return true;
}

void COthersDetailPanelUIController::Uninitialize() {
    // The badge goes first, then the data sink, so no answer can come in and build parts while the
    // others are taken down. The shared pointers are not reset here: the objects live on until the
    // panel is destroyed.
    if (m_badge) m_badge->Uninitialize();
    m_dataEvents.Reset();
    m_pDataManager = nullptr;
    m_linkEvents.Reset();
    // Cleared with its sink, because OnLinkClick recognises the link by this pointer.
    m_sendImage = nullptr;
    m_buttonEvents.Reset();
    m_closeButton = nullptr;
    if (m_avatar) m_avatar->DestroyPanel();
    if (m_vipGroup) m_vipGroup->Destroy();
    m_rootEvents.Reset();
}

void COthersDetailPanelUIController::ShowPlayer(uint32_t uin) {
    LogTrace(u"Show Player Panel,UIN:%u", uin);
    // Set before the avatar is built and the request sent: BuildAvatar passes it on, and
    // OnGetPlayerInfo drops answers that do not match it.
    m_uin = uin;
    LogTrace(u"Begin Load RootView");
    // A second call keeps the window already loaded and only observes it again. A failed load is
    // logged and not fatal, since the steps below cope with a null view.
    if (m_rootView) {
        (void)m_rootEvents.Observe(m_rootView.get());
    } else if (!LoadWindow()) {
        LogTrace(u"Load RootView Failed!");
    }
    BindCloseButton();
    BindSendImageLink();
    BuildAvatar();
    const std::u16string uinText = crt::Format(u"%u", uin);
    SetLabel(u"Label_UIN_Num", uinText);
    if (m_rootView) {
        // Shown and laid out under the UIN; the nickname replaces it in the title when the answer
        // arrives.
        m_rootView->ShowView(kShowCommand);
        m_rootView->UpdateLayout();
        ShowTitle(uinText);
    }
    // Also without a window: the answer is then only logged.
    if (m_pDataManager) m_pDataManager->RequestPlayerInfo(uin);
}

void COthersDetailPanelUIController::ShowTop() {
    if (!m_rootView) return;
    // A minimised window needs the restore command, while one that is merely hidden or covered
    // gets the plain show command.
    m_rootView->ShowView(win::IsIconic(m_rootView->GetHWND()) ? kRestoreCommand : kShowCommand);
    m_rootView->BringToFront();
}

void COthersDetailPanelUIController::ShowPanel(bool show) {
    if (!m_rootView) return;
    if (show)
        m_rootView->ShowView(kShowCommand);
    else
        m_rootView->HideView();
}

// --- Building the window -----------------------------------------------------------------------------

bool COthersDetailPanelUIController::LoadWindow() {
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    char16_t path[kPathUnits] = {};
    if (!loader || !files::MakeHostPath(kLayout, path, kPathUnits)) return false;
    // A free-standing window: no parent.
    m_rootView = loader->LoadRootView(path, nullptr, 0, 0);
    if (!m_rootView) return false;
    (void)m_rootEvents.Observe(m_rootView.get());
    (void)m_rootView->CreateViewWindow(nullptr);
    return true;
}

KIV::IControl* COthersDetailPanelUIController::Find(const char16_t* name) const {
    // The result is borrowed from the view and is null without a window or without such a control,
    // so callers must test it.
    return m_rootView ? m_rootView->FindControl(name) : nullptr;
}

void COthersDetailPanelUIController::SetLabel(const char16_t* name, const std::u16string& text) {
    if (KIV::IControl* label = Find(name)) label->SetText(text.c_str());
}

void COthersDetailPanelUIController::BindCloseButton() {
    KIV::IControl* box = Find(u"Box_Others_Ctrl_Btn");
    if (!box) return;
    // The box is shown even if the button inside it is missing or of another type; in that case
    // nothing is bound and clicks are not handled.
    box->Show(0);
    KIV::IControl* child = box->FindChild(u"TextBtn_Close");
    if (!child || !child->GetInterface<KIV::ITextBtn>()) return;
    m_closeButton = child;
    (void)m_buttonEvents.Observe(child);
}

void COthersDetailPanelUIController::BindSendImageLink() {
    KIV::IControl* link = Find(u"HyperLink_SendImage");
    if (!link) return;
    link->Show(0);
    if (!link->GetInterface<KIV::ISimpleHyperLink>()) return;
    m_sendImage = link;
    (void)m_linkEvents.Observe(link);
}

void COthersDetailPanelUIController::BuildAvatar() {
    KIV::IControl* control = Find(u"WndContainer_Avatar");
    if (!control || !control->GetInterface<KIV::IContainer>()) return;
    // The object is kept even when the control has no window yet; it then gets neither CreatePanel
    // nor ShowAvatar.
    m_avatar = CreateSharedObject<IAvatarShowPanel>(kAvatarShowPanelModule, kAvatarShowPanelClassId);
    const HWND window = control->GetHWND();
    if (!m_avatar || !window) return;
    RECT rect;
    (void)control->GetRect(&rect);
    // Only the size of the control is kept: a rectangle of 10, 20, 130, 180 becomes 0, 0, 120,
    // 160.
    const RECT atOrigin{0, 0, RectWidth(rect), RectHeight(rect)};
    (void)m_avatar->CreatePanel(window, &atOrigin);
    (void)m_avatar->ShowAvatar(m_uin, kAvatarFlagA, kAvatarFlagB);
}

void COthersDetailPanelUIController::ShowTitle(const std::u16string& text) {
    // Zeroed, so it is already a terminated empty string before the formatting writes to it.
    char16_t title[kTitleUnits] = {};
    // The string takes a text (%s): the UIN comes as decimal text too, never as a number.
    (void)FormatResString(kTextTitle, title, kTitleUnits, text.c_str());
    // The caption of the window and the title label inside the view are set from the same buffer
    // and so stay alike.
    if (m_rootView) (void)win::SetWindowTextW(m_rootView->GetHWND(), title);
    SetLabel(u"PlayerDetailInfo_title", title);
}

// --- The profile answer ----------------------------------------------------------------------------

void COthersDetailPanelUIController::OnGetPlayerInfo(const AvatarProfileInfo* record) {
    // Every window's answers reach every sink.
    if (!record || record->Get<AvatarProfileInfo::Uin>() != m_uin) return;
    const AvatarProfileInfo& r = *record;
    LogTrace(
        u"OnGetPlayerInfo, NickName:%s, GameFeeling:%s, Age:%d, Gender:%d, Region:%s, 星座:%s, Bloodtype:%s, "
        u"生肖：%s",
        r.GetText<ProfileTexts::NickName>().c_str(), r.GetText<ProfileTexts::GameFeeling>().c_str(),
        static_cast<int32_t>(r.Get<AvatarProfileInfo::Age>()), r.Get<AvatarProfileInfo::Sex>(),
        r.GetText<ProfileTexts::Region>().c_str(), r.GetText<ProfileTexts::Constellation>().c_str(),
        r.GetText<ProfileTexts::BloodType>().c_str(), r.GetText<ProfileTexts::Zodiac>().c_str());
    LogTrace(u"OnGetPlayerInfo, VipInfo, IsVip:%d, IsAnnualFee:%d, byVipStatus:%d, VipLevel:%d",
             r.Get<AvatarProfileInfo::VipFlag>(), r.Get<AvatarProfileInfo::AnnualFlag>(),
             static_cast<int32_t>(r.Get<AvatarProfileInfo::VipStatusBits>()),
             static_cast<int32_t>(r.Get<AvatarProfileInfo::VipLevel>()));
    if (!m_rootView) return;
    // The labels are rewritten by each matching answer, while the group and the badge are made
    // once and then left alone.
    FillLabels(r);
    BuildVipGroup(r);
    BuildPlatLevel(r);
}

void COthersDetailPanelUIController::FillLabels(const AvatarProfileInfo& r) {
    const std::u16string nick = r.GetText<ProfileTexts::NickName>();
    SetLabel(u"Label_Nick_Text", nick);
    ShowTitle(nick);
    SetLabel(u"Label_GameFeeling_Text", r.GetText<ProfileTexts::GameFeeling>());
    // Starts empty, so a value without a text also clears what an earlier answer had put in the
    // label.
    char16_t gender[kGenderUnits] = {};
    const int32_t sex = r.Get<AvatarProfileInfo::Sex>();
    if (sex == kMale || sex == kFemale)
        (void)LoadResString(gender, sex == kMale ? kTextMale : kTextFemale, kGenderUnits);
    SetLabel(u"Label_Gender_Text", gender);
    SetLabel(u"Label_Age_Text", crt::Format(u"%d", static_cast<int32_t>(r.Get<AvatarProfileInfo::Age>())));
    SetLabel(u"Label_Region_Text", r.GetText<ProfileTexts::Region>());
    SetLabel(u"Label_Constellation_Text", r.GetText<ProfileTexts::Constellation>());
    SetLabel(u"Label_Zodiac_Text", r.GetText<ProfileTexts::Zodiac>());
    SetLabel(u"Label_BloodType_Text", r.GetText<ProfileTexts::BloodType>());
}

void COthersDetailPanelUIController::BuildVipGroup(const AvatarProfileInfo& r) {
    // Built once: neither a group already made nor one already in the window gets a second.
    if (r.Get<AvatarProfileInfo::VipFlag>() == 0 || m_vipGroup || Find(u"Box_VipBtn_Group")) return;
    KIV::IControl* host = Find(u"Box_VipBtn_Ctrl");
    if (!host) return;
    // Without a loader or the sub-view the group is still made, on no view.
    boost::shared_ptr<KIV::IControl> view;
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    char16_t path[kPathUnits] = {};
    // The sub-view counts only if the call returns 1 and also fills the pointer; otherwise the
    // pointer is reset, so that Create gets either a complete view or null.
    if (loader && files::MakeHostPath(kMainLayout, path, kPathUnits) &&
        loader->LoadSubView(path, host, view, 1, u"Control_VipBtn_Group", u"") == 1 && view)
        host->Relayout();
    else
        view.reset();
    m_vipGroup = CreateSharedObject<IVipInfoUIController>(kModuleName, kVipInfoUIControllerClassId);
    if (!m_vipGroup) return;
    const uint8_t status = r.Get<AvatarProfileInfo::VipStatusBits>();
    // Super is worked out first because it suppresses luxury: status 1 gives luxury 1 and super 0,
    // status 3 gives luxury 0 and super 1.
    const int32_t superVip = (status & kSuperVipBit) ? 1 : 0;
    const int32_t luxuryVip = (status & kLuxuryVipBit) && !superVip ? 1 : 0;
    (void)m_vipGroup->Create(view.get(), kVipGroupKind, nullptr);
    m_vipGroup->SetPlayer(m_uin, static_cast<int32_t>(r.Get<AvatarProfileInfo::AnnualFlag>()),
                          static_cast<int32_t>(r.Get<AvatarProfileInfo::VipLevel>()), luxuryVip, superVip);
}

void COthersDetailPanelUIController::BuildPlatLevel(const AvatarProfileInfo& r) {
    KIV::IControl* box = Find(u"Box_Plat_Level");
    if (!box) return;
    auto* missions = GetGlobalObject<IPlatMissionManager>(kPlatMissionManagerGlobalId);
    // Only a manager that answers 0 hides the box; without a manager it stays as the layout has
    // it. The parent is laid out again to close the gap, and the badge is made in either case.
    if (missions && missions->IsPlatLevelEnabled() == 0) {
        box->Hide(1);
        if (KIV::IControl* parent = box->GetParent()) {
            parent->Relayout();
            parent->Invalidate();
        }
    }
    // Later answers leave the badge as the first one made it.
    if (m_badge) return;
    // A local copy whose address goes to the badge, valid only until this method returns.
    const PlatLevelInfo level = r.GetRecord<ProfileTexts::PlatLevel, PlatLevelInfo>();
    m_badge = CreateSharedObject<IPlatLevelInfoUIController>(kModuleName, kPlatLevelInfoUIControllerClassId);
    if (m_badge) (void)m_badge->Initialize(box, &level, kBadgeTooltipMode, 0, 0, nullptr, kBadgeTracking);
}

// --- Actions -------------------------------------------------------------------------------------------

void COthersDetailPanelUIController::OnButtonClick(KIV::IControl* control) {
    // The null test matters because m_closeButton is itself null when unbound. Closing comes last,
    // since it can lead to OnWindowClosed, which drops the panel.
    if (control && control == m_closeButton && m_rootView) (void)m_rootView->CloseView(kCloseReason);
}

void COthersDetailPanelUIController::OnLinkClick(KIV::IControl* control) {
    // Without the null test, a null control would match a link that was never bound or was cleared
    // by Uninitialize.
    if (!control || control != m_sendImage) return;
    if (auto* executor = GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId))
        (void)executor->Execute(kItemShopCommand, 1, 0, 0);
}

void COthersDetailPanelUIController::OnWindowClosed() {
    // The manager uninitialises and drops the panel inside this call; nothing of it may be touched
    // afterwards (the producer holds the panel while it fires).
    FireEvent(&IPlayerDetailPanelUIControllerEvent::OnPanelClosed, static_cast<IPlayerDetailPanelUIController*>(this));
}
