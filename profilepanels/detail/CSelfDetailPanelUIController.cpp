/*
 * Drives the window in which the player views and edits his own details: it loads the layout,
 * fills the controls from the own-player manager and the data side, and turns edits back into one
 * record to save. Initialize has to succeed first, because the builders called by ShowPlayer read
 * the manager and m_held->logic obtained there. The controls are remembered in m_c, and the
 * handlers tell them apart by comparing pointers. Edits and selections meet in MarkModified; Save
 * validates and hands the record over, and OnSaveResult settles whether the window closes, stays
 * or reports a failure. Closing may destroy the panel, so CloseWindow comes last wherever it is
 * called.
 */
#include "profilepanels/detail/CSelfDetailPanelUIController.h"

#include <algorithm>
#include <cstring>

#include "core/files/HostPath.h"
#include "core/links/ClickReportInfo.h"
#include "core/links/URLWithSignHelper.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/GameFeelingBlock.h"
#include "ownplayer/records/PlatLevelInfo.h"
#include "ownplayer/records/RegionInfo.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/IFaceImageList.h"
#include "platform/sdk/IPlatMissionManager.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/sdk/IStatReportCenter.h"
#include "platform/sdk/KIVExtensions.h"
#include "platform/user32/Windows.h"
#include "profilepanels/detail/SelfDetailReaders.h"
#include "profilepanels/interfaces/SelfDetailEditInfo.h"

namespace {

constexpr size_t kPathUnits = 260;
constexpr size_t kCommandUnits = 1024;
constexpr size_t kMessageUnits = 1024;
constexpr int32_t kShowCommand = 5;
constexpr int32_t kRestoreCommand = 9;
constexpr int32_t kCloseCode = 8;
// A position in the country list, where 0 is the "not set" entry. This is the one country for
// which province and city lists are filled.
constexpr int32_t kHomeCountryIndex = 1;
constexpr uint32_t kTipStyle = 0x12;
constexpr uint32_t kChildStyle = 0x40000000;
// The tip window is created with kChildStyle alone and so starts hidden; its label adds this bit
// and appears together with the tip.
constexpr uint32_t kVisibleStyle = 0x10000000;
constexpr COLORREF kFaceColourKey = 0xFF00FF;

// Edits read at most this many characters.
constexpr size_t kNickUnits = 40;
// These sizes count a terminator that ReadText sets aside: 51 lets 50 characters through, and 40
// lets 39 through.
constexpr size_t kGameFeelingUnits = 51;
constexpr size_t kAgeUnits = 10;
constexpr size_t kRegionNameUnits = 64;
constexpr size_t kChoiceTextUnits = 16;

// The VIP group and the badge as this panel places them.
constexpr int32_t kVipGroupKind = 7;
constexpr int32_t kBadgeTooltipMode = 1;
constexpr int32_t kBadgeDetailedText = 1;
constexpr int32_t kBadgeClickable = 1;
constexpr int32_t kBadgeTracking = -1;
constexpr int32_t kAvatarShowOption = 1;

// The saving tip: a 250 x 47 window with its label.
constexpr int32_t kSavingTipWidth = 250;
constexpr int32_t kSavingTipHeight = 47;
constexpr int32_t kSavingTipBelowTop = 60;
// 116 x 13, centred in the 250 x 47 tip: 67 stay free on the left and right, 17 above and below. A
// change of the tip's size needs a new rectangle here.
constexpr RECT kSavingLabelRect{67, 17, 183, 30};
constexpr int32_t kSavingLabelStyle = 9;
// A COLORREF keeps red in its low byte, so this is red 0, green 0x19 and blue 0x4a, not the order
// used in web colours.
constexpr COLORREF kSavingLabelColour = 0x4a1900;
constexpr const char16_t* kSavingTipFolder = u"Itemshop\\";
constexpr const char16_t* kSavingTipImage = u"sta_tip.bmp";

// Certification.
constexpr const char16_t* kCertifiedIcon = u"Res\\Room\\playerinfopanel\\certify.ico";
constexpr const char16_t* kNotCertifiedIcon = u"Res\\Room\\playerinfopanel\\certify_gray.ico";
constexpr uint32_t kTextCertified = 59001;
constexpr uint32_t kTextNotCertified = 65516;
constexpr COLORREF kCertifiedColour = 0x333333;
constexpr COLORREF kNotCertifiedColour = 0xb3851e;
constexpr uint32_t kTextGameFeelingHint = 65189;

// Save results and their messages.
constexpr uint32_t kResultNickUsed = 102;
constexpr uint32_t kResultRefused = 101;
constexpr uint32_t kResultBadText = 37;
// Covers bits 1 to 5, the nickname and game feeling bits among them. Flags of 0x1 alone therefore
// name no field.
constexpr uint32_t kResultFlagsMask = 0x3e;
constexpr uint32_t kFlagNickName = 0x4;
constexpr uint32_t kFlagGameFeeling = 0x8;
constexpr uint32_t kTextNickUsed = 36926;
constexpr uint32_t kTextSaveFailed = 36928;
constexpr uint32_t kTextSaveBusy = 36909;
constexpr uint32_t kTextNickRefused = 36906;
constexpr uint32_t kTextGameFeelingRefused = 36905;
constexpr uint32_t kWarningKind = 2;
constexpr uint32_t kRefusedKind = 5;
constexpr uint32_t kImportedKind = 4;
constexpr uint32_t kImportFailedKind = 1;

// Pages.
constexpr const char16_t* kSettingCommand = u"lumora://selfsetting:4";
constexpr const char16_t* kVideoCertifyCommand = u"lumora://selfsetting:3";
constexpr const char16_t* kChangeAvatarCommand = u"lumora://selfsetting:11";
constexpr const char16_t* kChangeFaceCommand = u"lumora://selfsetting:12";
constexpr uint32_t kChangeFaceReport[4] = {40001, 2012053101, 30069, 2600001};
// Height stands before width, so the arguments given to the formatter must keep that order; both
// are integers and a swap would go unnoticed by the compiler.
constexpr const char16_t* kEmbedDialogCommand = u"lumora://openembedwebdialog:Caption=%s,Height=%d,Width=%d,URL=%s";
constexpr const char16_t* kMaterialSection = u"ZEAMaterialFillingURL";
constexpr uint32_t kTextMaterialCaption = 493;
constexpr const char16_t* kGlimbitSection = u"BuyGlimbit";
constexpr uint32_t kTextGlimbitCaption = 500;
constexpr const char16_t* kTicketsSection = u"GMB_Tickets_1";
constexpr const char16_t* kTicketsGetSection = u"GMB_Tickets_URL_Get_1";
constexpr const char16_t* kTicketsUseSection = u"GMB_Tickets_URL_Use_1";
constexpr uint32_t kTextTicketsCaption = 607;

// The age as the data side reads numbers: decimal after trimming spaces, 0 for anything else.
int32_t ParseAge(const std::u16string& text) { return selfdetail::ParseRegionId(text.c_str()); }

// The first units - 1 characters of a control's text.
std::u16string ReadText(KIV::IControl* control, size_t units) {
    const char16_t* text = control ? control->GetText() : nullptr;
    std::u16string value = text ? text : u"";
    // units must be at least 1, since units - 1 would wrap round for 0. With 10 units a text of 12
    // characters keeps its first 9.
    if (value.size() > units - 1) value.resize(units - 1);
    return value;
}

// The selected item's text of a combo box; empty without a selection.
std::u16string ComboText(KIV::INativeComboBox* combo) {
    if (!combo) return std::u16string();
    const char16_t* text = combo->GetItemText(combo->GetCurSel());
    return text ? text : u"";
}

// Returns the position of the first exact, case-sensitive match, or -1. combo must not be null;
// callers test it beforehand.
int32_t FindItem(KIV::INativeComboBox* combo, const std::u16string& text) {
    const int32_t count = combo->GetItemCount();
    for (int32_t i = 0; i < count; ++i) {
        const char16_t* item = combo->GetItemText(i);
        if (item && text == item) return i;
    }
    return -1;
}

// Copies a text into a fixed record field, cutting it to fit and always terminating it: 12
// characters into a field of 8 leave 7 and the zero. N is deduced from the field, so the size
// cannot disagree with it.
template <size_t N>
void Put(char16_t (&field)[N], const std::u16string& text) {
    const size_t n = std::min(text.size(), N - 1);
    std::copy_n(text.data(), n, field);
    field[n] = 0;
}

// Stops at the first zero or at the end of the array, so a field filled to its last unit without a
// terminator is still read within its bounds.
template <size_t N>
std::u16string FieldText(const char16_t (&field)[N]) {
    size_t n = 0;
    while (n < N && field[n]) ++n;
    return std::u16string(field, n);
}

int32_t RectWidthOf(const RECT& r) { return r.right - r.left; }
int32_t RectHeightOf(const RECT& r) { return r.bottom - r.top; }

}  // namespace

// The members undo themselves in declaration order reversed: what Uninitialize takes down in its
// order, then the root view's sink just before the view goes.
CSelfDetailPanelUIController::~CSelfDetailPanelUIController() = default;

// The data side leaves its weak sink and is uninitialised before its reference goes.
CSelfDetailPanelUIController::Held::Held(CSelfDetailPanelUIController& owner)
    : savingTipImage(owner),
      logic([&owner](IPlayerDetailPanelMainLogic* logic) {
          // This releaser uses the owner's m_logicSink, so the logic has to be let go while that
          // sink still exists.
          if (IEventProducer* producer = ProducerOf(logic)) producer->RemoveWeakEventSink(owner.m_logicSink.WeakRef());
          logic->Uninitialize();
      }),
      webDialogEvents(&owner.m_webDialogSink),
      imageSourceEvents(&owner.m_imageSourceSink),
      collectorEvents(&owner.m_collectorSink),
      identoEvents(&owner.m_identoSink) {}

// --- Interface -------------------------------------------------------------------------------------

bool CSelfDetailPanelUIController::Initialize() {
    // A borrowed global object: Uninitialize sets the pointer to null and releases nothing.
    // Without it, or without the data side below, Initialize fails.
    m_pIdentoManager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    if (!m_pIdentoManager) return false;
    (void)m_held->identoEvents.Observe(m_pIdentoManager);
    // Both picture settings are cached here and later replaced by OnPhotoSettingChanged, so
    // building the window uses the newest values reported.
    m_faceType = m_pIdentoManager->GetFaceType();
    m_gameShowType = m_pIdentoManager->GetPhotoVisible();
    m_held->logic.Reset(CreateSharedObject<IPlayerDetailPanelMainLogic>(kModuleName, kSelfDetailPanelMainLogicClassId));
    if (!m_held->logic) return false;
    (void)m_held->logic->Initialize();
    // Added after the data side's Initialize, so anything it fires while initialising does not
    // reach this sink.
    if (IEventProducer* producer = ProducerOf(m_held->logic.get()))
        producer->AddWeakEventSink(m_logicSink.WeakRef(), 0);
    // The upper bound that Validate enforces and quotes in its message.
    m_maxAge = m_held->logic->GetMaxAge();
    return true;
}

// Takes down what m_held owns, the data side included, but leaves m_rootView as it is.
void CSelfDetailPanelUIController::Uninitialize() {
    m_held.Reset();
    m_pIdentoManager = nullptr;
}

// The argument is ignored, because the details shown come from the own-player manager.
void CSelfDetailPanelUIController::ShowPlayer(uint32_t) {
    LogTrace(u"Begin Load RootView");
    // A later call reuses the loaded view. The avatar view, saving tip, VIP group and badge are
    // guarded against being created twice, while the fields are filled again.
    if (m_rootView) {
        (void)m_rootEvents.Observe(m_rootView.get());
    } else if (!LoadWindow()) {
        LogError(u"Load RootView Failed!");
        return;
    }
    m_rootView->ShowView(kShowCommand);
    // The layout has to be settled before BuildSavingTip, which measures the detail box to place
    // its window.
    m_rootView->UpdateLayout();
    // The order matters from BuildDetailBox on: the saving tip, the badge and FillFromProfile work
    // with the box and the children it stores in m_c.
    BuildButtons();
    BuildAvatar();
    BuildDetailBox();
    BuildSavingTip();
    BuildVipGroup();
    BuildPlatLevel();
    FillFromProfile();
    BuildCoupons();
    // Texts have been set and boxes hidden since the first layout, so positions are worked out
    // once more.
    m_rootView->UpdateLayout();
}

void CSelfDetailPanelUIController::ShowTop() {
    if (!m_rootView) return;
    // Showing is not the same as restoring: a minimised window gets the restore command before it
    // is brought to the front.
    m_rootView->ShowView(m_rootView->IsMinimized() ? kRestoreCommand : kShowCommand);
    m_rootView->BringToFront();
}

// Hiding leaves the view, m_c and m_bModified alone, so a later show continues with the same
// controls and the same pending edits.
void CSelfDetailPanelUIController::ShowPanel(bool show) {
    if (!m_rootView) return;
    if (show)
        m_rootView->ShowView(kShowCommand);
    else
        m_rootView->HideView();
}

// --- Building the window -----------------------------------------------------------------------------

bool CSelfDetailPanelUIController::LoadWindow() {
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    char16_t path[kPathUnits] = {};
    if (!loader || !files::MakeHostPath(kLayout, path, kPathUnits)) return false;
    const HWND parent = GetMainWindowHandle();
    m_rootView = loader->LoadRootView(path, parent, 0, 0);
    // The sink is attached before the window is created, so events raised by the creation already
    // reach it.
    if (!m_rootView) return false;
    (void)m_rootEvents.Observe(m_rootView.get());
    (void)m_rootView->CreateViewWindow(parent);
    return true;
}

// Null while no window is loaded. Callers test a result before calling its members, so a layout
// may leave controls out.
KIV::IControl* CSelfDetailPanelUIController::Find(const char16_t* name) const {
    return m_rootView ? m_rootView->FindControl(name) : nullptr;
}

// Searches below m_c.detailBox, so BuildDetailBox must store the box before it looks up any child.
KIV::IControl* CSelfDetailPanelUIController::FindInDetail(const char16_t* name) const {
    return m_c.detailBox ? m_c.detailBox->FindChild(name) : nullptr;
}

// Null also when the control exists but does not offer the combo box interface.
KIV::INativeComboBox* CSelfDetailPanelUIController::FindCombo(const char16_t* name) const {
    KIV::IControl* control = FindInDetail(name);
    return control ? control->GetInterface<KIV::INativeComboBox>() : nullptr;
}

void CSelfDetailPanelUIController::BuildButtons() {
    if (KIV::IControl* box = Find(u"Box_Self_Ctrl_Btn")) {
        box->Show(0);
        m_c.ok = box->FindChild(u"TextBtn_OK");
        m_c.cancel = box->FindChild(u"TextBtn_Cancel");
        m_c.apply = box->FindChild(u"TextBtn_Apply");
        for (KIV::IControl* button : {m_c.ok, m_c.cancel, m_c.apply})
            (void)m_held->controlSinks.Add(button, &m_buttonSink);
        // Nothing has been edited yet; MarkModified turns the button on.
        EnableApply(false);
    }
    m_c.setting = Find(u"HyperLink_Setting");
    (void)m_held->controlSinks.AddWeak(m_c.setting, m_linkSink.WeakRef());
}

void CSelfDetailPanelUIController::BuildAvatar() {
    if (KIV::IControl* container = Find(u"WndContainer_Avatar")) {
        if (!m_held->avatarShow) {
            IAvatarShowView* view = nullptr;
            // If the view cannot be created, avatarShow stays empty, the picture is left out and
            // the rest of the window is still built. The next ShowPlayer tries again.
            if (CreateModuleObject(kAvatarShowViewModule, kAvatarShowViewClassId, view))
                m_held->avatarShow.Reset(HostContext(), view);
        }
        // Runs on later calls too, so an existing view is attached to the container again and
        // redrawn with the current m_gameShowType.
        if (m_held->avatarShow) {
            (void)m_held->avatarShow->SetParentWindow(container->GetHWND());
            (void)m_held->avatarShow->ShowPicture(0, 0, m_gameShowType, kAvatarShowOption);
        }
    }
    m_c.changeAvatar = Find(u"HyperLink_ChangeAvatar");
    (void)m_held->controlSinks.Add(m_c.changeAvatar, &m_linkSink);
}

void CSelfDetailPanelUIController::BuildDetailBox() {
    m_c.detailBox = Find(u"Box_SelfDetailInfo");
    // Without the box its controls are not looked up. FillFromProfile skips controls that are
    // null, and Validate then refuses to save.
    if (!m_c.detailBox) return;
    m_c.nick = FindInDetail(u"Edit_Nick");
    m_c.gameFeeling = FindInDetail(u"Edit_GameFeeling");
    m_c.age = FindInDetail(u"Edit_Age");
    m_c.gender = FindCombo(u"ComboBox_Gender");
    m_c.country = FindCombo(u"ComboBox_Country");
    m_c.province = FindCombo(u"ComboBox_Province");
    m_c.city = FindCombo(u"ComboBox_City");
    m_c.constellation = FindCombo(u"ComboBox_Constellation");
    m_c.zodiac = FindCombo(u"ComboBox_Zodiac");
    m_c.bloodType = FindCombo(u"ComboBox_BloodType");
    m_c.face = FindInDetail(u"ImageEx_Self_Face");
    m_c.changeFace = FindInDetail(u"HyperLink_ChangeFace");
    m_c.videoCertify = FindInDetail(u"HyperLink_VideoCertify");
    m_c.pebblo = FindInDetail(u"HyperLink_Pebblo_Info");
    m_c.playerFill = FindInDetail(u"HyperLink_Player_Fill");
    m_c.fetchGlimbit = FindInDetail(u"HyperLink_FetchGlimbit");
    m_c.useTickets = FindInDetail(u"HyperLink_UseGlimbit_Tickets");
    m_c.uin = FindInDetail(u"Label_UIN_Num");
    m_c.glimbit = FindInDetail(u"Label_GlimbitNum");
    m_c.tickets = FindInDetail(u"Label_GlimbitNum_Tickets");
    m_c.certifyImage = FindInDetail(u"Image_VideoCertify");

    // The tickets link is missing here on purpose: OnGameRepositoryResult gives it its sink once
    // the count is known. The face and player-fill links below get theirs only when their feature
    // is switched on.
    for (KIV::IControl* link : {m_c.fetchGlimbit, m_c.videoCertify, m_c.pebblo})
        (void)m_held->controlSinks.Add(link, &m_linkSink);
    if (m_c.changeFace) {
        // Slot 76 of the own-player manager: the switch that lets the player choose his face.
        if (m_pIdentoManager && m_pIdentoManager->IsFaceSystemEnabled())
            (void)m_held->controlSinks.Add(m_c.changeFace, &m_linkSink);
        else
            m_c.changeFace->Hide(1);
    }
    if (m_c.playerFill) {
        // The fallback is 0, so the link is hidden unless the configuration holds exactly 1.
        if (ConfigInt(kMaterialSection, u"SupportZEA", 0) == 1)
            (void)m_held->controlSinks.Add(m_c.playerFill, &m_linkSink);
        else
            m_c.playerFill->Hide(0);
    }
    // One sink serves all seven boxes; OnSelChange works out which one spoke by comparing
    // interface pointers.
    for (KIV::INativeComboBox* combo :
         {m_c.gender, m_c.country, m_c.province, m_c.city, m_c.constellation, m_c.zodiac, m_c.bloodType})
        (void)m_held->controlSinks.Add(combo, &m_comboSink);
}

// Hidden until a save starts: centred in the detail box, 60 below its top plus half of what the
// box has beyond the tip's height.
void CSelfDetailPanelUIController::BuildSavingTip() {
    // Built once, and only when there is a box to centre on and a view to be its parent.
    if (m_held->savingTip || !m_c.detailBox || !m_rootView) return;
    ISkinWindow* window = nullptr;
    if (!CreateUIObject(u"Bantry.dll", kSkinWndClassId, window)) return;
    m_held->savingTip.Reset(HostContext(), window);
    RECT box{}, view{};
    (void)m_c.detailBox->GetScreenRect(&box);
    (void)m_rootView->GetViewRect(&view);
    // Subtracting the view's origin turns the box's position into one relative to the view, the
    // parent of this child window. A box at 100 that is 450 wide, in a view at 40, gives 100 - 40
    // + (450 - 250) / 2 = 160.
    const int32_t x = box.left - view.left + (RectWidthOf(box) - kSavingTipWidth) / 2;
    // The same for the height, plus the fixed offset: a box at 200 that is 347 high, in a view at
    // 80, gives 200 - 80 + 60 + (347 - 47) / 2 = 330.
    const int32_t y = box.top - view.top + kSavingTipBelowTop + (RectHeightOf(box) - kSavingTipHeight) / 2;
    (void)window->CreateWindowEx(kChildStyle, RECT{x, y, x + kSavingTipWidth, y + kSavingTipHeight},
                                 m_rootView->GetHWND(), 0);
    char16_t path[kPathUnits] = {};
    (void)crt::FormatTo(path, kPathUnits, u"%s%s", kSavingTipFolder, kSavingTipImage);
    HBITMAP image = nullptr;
    if (LoadBitmap(path, 0, image) && image) {
        // The window is given a bare handle, so m_held keeps the bitmap for it. A missing image is
        // merely logged, and the tip goes on without a background.
        m_held->savingTipImage.Keep(image);
        window->SetBackgroundImage(image, 0, 0);
    } else {
        LogError(u"SelfDetailPanelUIController::BuildSavingTip no image %s", path);
    }
    // The label is a child of the tip window, so it moves, shows and hides with it. If it cannot
    // be created, the tip stays without text.
    ISkinWindow* label = nullptr;
    if (!CreateUIObject(u"Bantry.dll", kSkinLabelClassId, label)) return;
    m_held->savingLabel.Reset(HostContext(), label);
    (void)label->CreateWindowEx(kChildStyle | kVisibleStyle, kSavingLabelRect, window->GetHWND(), 0);
    label->SetOption(kSkinLabelStyleOption, kSavingLabelStyle);
    label->SetOption(kSkinLabelTextColourOption, static_cast<int32_t>(kSavingLabelColour));
    (void)label->SetWindowText(Text(kTextSaving).c_str());
}

void CSelfDetailPanelUIController::BuildVipGroup() {
    if (!m_pIdentoManager) return;
    ISelfVipInfoHelper* vip = m_pIdentoManager->GetSelfVipInfoHelper();
    if (vip && ownvip::ShowsMember(*vip)) {
        if (KIV::IControl* label = Find(u"Label_Vip")) label->Show(0);
    }
    // The member label above is handled on each call, while the button group is built once. A
    // failed attempt leaves vipGroup empty, so the next call tries again.
    if (m_held->vipGroup) return;
    KIV::IControl* host = Find(u"Box_VipBtn_Ctrl");
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    char16_t path[kPathUnits] = {};
    boost::shared_ptr<KIV::IControl> view;
    if (!host || !loader || !files::MakeHostPath(kMainLayout, path, kPathUnits)) return;
    // A result of 1 and a view are both required; after that the host is laid out again to make
    // room for the new child.
    if (loader->LoadSubView(path, host, view, 1, u"Control_VipBtn_Group", u"") != 1 || !view) return;
    host->Relayout();
    m_held->vipGroup.Reset(CreateSharedObject<IVipInfoUIController>(kModuleName, kVipInfoUIControllerClassId));
    if (!m_held->vipGroup) return;
    (void)m_held->vipGroup->Create(view.get(), kVipGroupKind, nullptr);
    m_held->vipGroup->SetPlayer(OwnUin(), 0, -1, 0, 0);
}

void CSelfDetailPanelUIController::BuildPlatLevel() {
    auto* missions = GetGlobalObject<IPlatMissionManager>(kPlatMissionManagerGlobalId);
    // The box is hidden only when the manager is present and answers 0; without a manager it stays
    // visible.
    if (missions && missions->IsPlatLevelEnabled() == 0) {
        if (KIV::IControl* box = Find(u"Box_Plat_Level")) box->Hide(1);
    }
    if (m_held->badge || !m_pIdentoManager) return;
    PlatLevelInfo record;
    // No record means no badge. Since m_held->badge stays empty, the next ShowPlayer asks again.
    if (!m_pIdentoManager->GetNoticeBlock(record.bytes.data())) return;
    m_held->badge.Reset(CreateSharedObject<IPlatLevelInfoUIController>(kModuleName, kPlatLevelInfoUIControllerClassId));
    if (m_held->badge)
        (void)m_held->badge->Initialize(m_c.detailBox, &record, kBadgeTooltipMode, kBadgeDetailedText, kBadgeClickable,
                                        nullptr, kBadgeTracking);
}

// Each part stands alone and is skipped when its control or its source is missing, so one absent
// piece does not keep the others from being filled.
void CSelfDetailPanelUIController::FillFromProfile() {
    if (!m_pIdentoManager) return;
    IIdentoManager& own = *m_pIdentoManager;
    // The texts read straight from the manager. An edit gets its sink after its text is set, so
    // that filling it marks nothing modified.
    struct TextField {
        KIV::IControl* control;
        // A plain function pointer is enough because the lambdas below capture nothing and get the
        // manager as an argument.
        std::u16string (*text)(IIdentoManager&);
        // True where a change by the player must count as a modification; the two labels get no
        // sink.
        bool edit;
    };
    const TextField fields[] = {
        {m_c.nick,
         [](IIdentoManager& m) {
             const char16_t* nick = m.GetNickName();
             // A string must not be constructed from a null pointer, so a missing nickname becomes
             // an empty text.
             return std::u16string(nick ? nick : u"");
         },
         true},
        {m_c.uin, [](IIdentoManager& m) { return crt::Format(u"%u", m.GetUin()); }, false},
        {m_c.glimbit, [](IIdentoManager& m) { return crt::Format(u"%I64d", static_cast<int64_t>(m.GetValue64())); },
         false},
        {m_c.age, [](IIdentoManager& m) { return crt::Format(u"%u", m.GetAge()); }, true},
    };
    for (const TextField& field : fields) {
        if (!field.control) continue;
        field.control->SetText(field.text(own).c_str());
        if (field.edit) (void)m_held->controlSinks.Add(field.control, &m_editSink);
    }

    const bool certified = own.IsCertified();
    if (m_c.certifyImage) {
        char16_t path[kPathUnits] = {};
        auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
        if (loader && files::MakeHostPath(certified ? kCertifiedIcon : kNotCertifiedIcon, path, kPathUnits))
            m_c.certifyImage->SetImage(loader->LoadImage(path));
    }
    if (m_c.videoCertify) {
        m_c.videoCertify->SetText(Text(certified ? kTextCertified : kTextNotCertified).c_str());
        if (auto* link = m_c.videoCertify->GetInterface<KIV::ISimpleHyperLink>()) {
            // One colour is given for both arguments, so the two link colours do not differ. The
            // value is a COLORREF with red in the low byte: 0xb3851e is red 0x1e, green 0x85, blue
            // 0xb3.
            const COLORREF colour = certified ? kCertifiedColour : kNotCertifiedColour;
            link->SetLinkColours(colour, colour);
            link->SetLinkState(certified ? 0 : 1);
        }
    }

    const AvatarProfileInfo* profile = nullptr;
    if (m_c.gameFeeling && own.GetAvatarProfile(&profile) == 1 && profile) {
        const GameFeelingBlock feeling = profile->GetRecord<AvatarProfileInfo::GameFeeling, GameFeelingBlock>();
        const std::u16string text = feeling.GetText<GameFeelingBlock::Text>();
        m_c.gameFeeling->SetText(text.c_str());
        // The hint is set just for an empty text; an existing text needs no invitation to write
        // one.
        if (text.empty()) {
            if (auto* edit = m_c.gameFeeling->GetInterface<KIV::INativeEdit>())
                edit->SetHintText(Text(kTextGameFeelingHint).c_str());
        }
        (void)m_held->controlSinks.Add(m_c.gameFeeling, &m_editSink);
    }

    if (m_c.gender && m_held->logic) {
        DetailChoiceList list;
        // Position 0 stands for a sex value of 1 and position 1 for any other. Save and OnImported
        // rely on the same two positions, so the list's order must not change alone.
        m_held->logic->FillGenderList(list);
        FillCombo(m_c.gender, list);
        (void)m_c.gender->SetCurSel(own.GetSex() == 1 ? 0 : 1);
    }

    const RegionInfo* region = own.GetRegionInfo();
    if (region && m_held->logic && m_c.country) {
        const int32_t countryId = static_cast<int32_t>(region->Get<RegionInfo::RegionId1>());
        const int32_t provinceId = static_cast<int32_t>(region->Get<RegionInfo::RegionId2>());
        const int32_t cityId = static_cast<int32_t>(region->Get<RegionInfo::CityId>());
        DetailChoiceList list;
        int32_t index = 0;
        // The stored country id goes in and the position to select comes back through index, which
        // starts at 0 so that an untouched value selects the first entry.
        m_held->logic->FillCountryList(list, countryId, &index);
        FillCombo(m_c.country, list);
        (void)m_c.country->SetCurSel(index);
        // Remembered so that OnCountryChosen can tell a real change from the same country being
        // chosen again.
        m_countryIndex = index;
        // Only the home country has the two lower lists. For any other position, "not set"
        // included, the province and city boxes are disabled.
        if (index == kHomeCountryIndex) {
            if (m_c.province) {
                DetailChoiceList provinces;
                int32_t provinceIndex = 0;
                m_held->logic->FillProvinceList(provinces, provinceId, &provinceIndex);
                FillCombo(m_c.province, provinces);
                (void)m_c.province->SetCurSel(provinceIndex);
                m_provinceIndex = provinceIndex;
            }
            if (m_c.city) {
                DetailChoiceList cities;
                int32_t cityIndex = 0;
                // Works with the stored ids, whereas OnProvinceChosen fills the same box by the
                // province's name, because by then the player's choice exists only as text.
                m_held->logic->FillCityList(cities, provinceId, cityId, &cityIndex);
                FillCombo(m_c.city, cities);
                (void)m_c.city->SetCurSel(cityIndex);
                m_cityIndex = cityIndex;
            }
        } else {
            for (KIV::INativeComboBox* combo : {m_c.province, m_c.city})
                if (combo) combo->EnableEdit(0);
        }
    }
    if (region && m_held->logic) {
        struct Choice {
            KIV::INativeComboBox* combo;
            // A pointer to member lets one loop serve three boxes that differ only in the method
            // filling them and in the stored text.
            void (IPlayerDetailPanelMainLogic::*fill)(DetailChoiceList&);
            std::u16string stored;
        };
        const Choice choices[] = {
            {m_c.constellation, &IPlayerDetailPanelMainLogic::FillConstellationList,
             region->GetText<RegionInfo::Text5>()},
            {m_c.zodiac, &IPlayerDetailPanelMainLogic::FillZodiacList, region->GetText<RegionInfo::Text6>()},
            {m_c.bloodType, &IPlayerDetailPanelMainLogic::FillBloodTypeList, region->GetText<RegionInfo::Text7>()},
        };
        for (const Choice& choice : choices) {
            if (!choice.combo) continue;
            DetailChoiceList list;
            (m_held->logic.get()->*choice.fill)(list);
            FillCombo(choice.combo, list);
            // The record stores these choices as text, so the entry is searched by its wording; a
            // text the list does not contain selects the first entry.
            SelectText(choice.combo, choice.stored.c_str(), true);
        }
    }
    RefreshFace(m_faceType);
}

void CSelfDetailPanelUIController::BuildCoupons() {
    if (ConfigInt(kTicketsSection, u"Open", 0) == 0) {
        if (KIV::IControl* box = Find(u"Box_Glimbit_Tickets")) box->Hide(1);
        // With the tickets box hidden, the surrounding area is laid out again.
        if (KIV::IControl* area = Find(u"Box_Detail_Info")) area->Relayout();
        return;
    }
    // The sink is attached before the request goes out, so that an answer cannot arrive unheard;
    // it is handled in OnGameRepositoryResult.
    if (!m_pIdentoManager) return;
    (void)m_held->identoEvents.Observe(m_pIdentoManager);
    (void)m_pIdentoManager->RequestGameRepositoryInfo();
}

// --- Lists and the region cascade --------------------------------------------------------------------

void CSelfDetailPanelUIController::FillCombo(KIV::INativeComboBox* combo, const DetailChoiceList& list) {
    // Clearing first makes a refill replace the old entries. No selection is made here, so each
    // caller sets one afterwards.
    combo->ClearItems();
    for (const std::u16string& entry : list) (void)combo->AddItem(entry.c_str());
}

// orFirst decides what an unknown text does. With the entries A and B, looking for C selects A
// when it is true and clears the selection when it is false.
void CSelfDetailPanelUIController::SelectText(KIV::INativeComboBox* combo, const char16_t* text, bool orFirst) {
    const int32_t found = FindItem(combo, text ? text : u"");
    (void)combo->SetCurSel(found >= 0 ? found : (orFirst ? 0 : -1));
}

// Without a region record, country and province changes are ignored, just as FillFromProfile fills
// no region lists then.
bool CSelfDetailPanelUIController::HasRegionRecord() const {
    return m_pIdentoManager && m_pIdentoManager->GetRegionInfo();
}

void CSelfDetailPanelUIController::OnSelChange(KIV::IControl* control, int32_t index) {
    if (!control) return;
    auto* combo = control->GetInterface<KIV::INativeComboBox>();
    // The null test on combo is needed: a control without the interface would otherwise equal a
    // box the layout lacks, as both pointers would be null.
    if (combo && combo == m_c.country) return OnCountryChosen(index);
    if (combo && combo == m_c.province) return OnProvinceChosen(index);
    // A city has nothing below it to refill, so its position is noted and the common marking
    // follows. The country and province handlers do their own marking, and only when they accept
    // the change.
    if (combo && combo == m_c.city) m_cityIndex = index;
    MarkModified();
}

void CSelfDetailPanelUIController::OnCountryChosen(int32_t index) {
    if (!HasRegionRecord()) return;
    // Choosing the home country again must not refill the lists, or the province and city already
    // selected would be lost.
    if (index == kHomeCountryIndex && m_countryIndex == kHomeCountryIndex) return;
    if (index == kHomeCountryIndex) {
        if (m_c.province && m_held->logic) {
            DetailChoiceList provinces;
            int32_t unused = 0;
            // With -1 there is no stored province to look for, so the returned position is of no
            // interest and entry 0 is selected instead.
            m_held->logic->FillProvinceList(provinces, -1, &unused);
            FillCombo(m_c.province, provinces);
            (void)m_c.province->SetCurSel(0);
            m_c.province->EnableEdit(1);
        }
        if (m_c.city) {
            // No province is chosen yet, so "not set" is the single entry until OnProvinceChosen
            // fills in the cities.
            m_c.city->ClearItems();
            (void)m_c.city->AddItem(Text(kTextNotSet, 128).c_str());
            (void)m_c.city->SetCurSel(0);
            m_c.city->EnableEdit(1);
        }
    } else {
        // Not set (0) or a foreign country: no provinces or cities to choose.
        for (KIV::INativeComboBox* combo : {m_c.province, m_c.city}) {
            if (!combo) continue;
            combo->ClearItems();
            combo->EnableEdit(0);
            if (index != 0) (void)combo->SetCurSel(-1);
        }
    }
    m_countryIndex = index;
    // Both go back to 0 to match the fresh lists; the next province differs from 0 and so counts
    // as a change in OnProvinceChosen.
    m_provinceIndex = 0;
    m_cityIndex = 0;
    MarkModified();
}

void CSelfDetailPanelUIController::OnProvinceChosen(int32_t index) {
    // Choosing the same province again keeps the city list and its selection. A province is also
    // ignored when a box, the region record or the data side is missing.
    if (index == m_provinceIndex || !m_c.city || !m_c.province || !HasRegionRecord() || !m_held->logic) return;
    const char16_t* provinceText = m_c.province->GetItemText(index);
    const std::u16string province = provinceText ? provinceText : u"";
    DetailChoiceList cities;
    // Put in front before the city names are added, so position 0 means "not set" here as well,
    // and Validate can recognise it by its text.
    cities.push_back(Text(kTextNotSet, 128));
    m_held->logic->FillCityNamesOfProvince(cities, province.c_str());
    FillCombo(m_c.city, cities);
    (void)m_c.city->SetCurSel(0);
    m_provinceIndex = index;
    m_cityIndex = 0;
    MarkModified();
}

// The flag makes OK save instead of just closing. It is cleared in OnSaveResult after a successful
// save, not when the save is started.
void CSelfDetailPanelUIController::MarkModified() {
    m_bModified = true;
    EnableApply(true);
}

void CSelfDetailPanelUIController::EnableApply(bool enabled) {
    if (m_c.apply) m_c.apply->Enable(enabled ? 1 : 0);
}

// --- Commit, validation and the result ------------------------------------------------------------------

void CSelfDetailPanelUIController::OnButtonClick(KIV::IControl* control) {
    if (!control) return;
    if (control == m_c.cancel) {
        // Has to be written before CloseWindow, since the panel's memory may be gone when that
        // returns.
        m_bCloseAfterSave = false;
        CloseWindow();  // the panel may be gone now
    } else if (control == m_c.apply) {
        (void)Save();
        // Apply keeps the window open, so a closing wish left over from an earlier OK is dropped.
        m_bCloseAfterSave = false;
    } else if (control == m_c.ok) {
        // With edits pending, OK does not close at once: the window waits for result 0 in
        // OnSaveResult. If Validate refuses, Save returns false and the window stays open for
        // corrections.
        if (m_bModified)
            m_bCloseAfterSave = Save();
        else
            CloseWindow();
    }
}

// True when the record went to the data side (or there is none to take it).
bool CSelfDetailPanelUIController::Save() {
    if (!m_held->logic) return true;
    if (!Validate()) return false;
    SelfDetailEditInfo record;
    Put(record.nickName, ReadText(m_c.nick, kNickUnits));
    const int32_t gender = m_c.gender ? m_c.gender->GetCurSel() : -1;
    // The first entry, no selection (-1) and a missing box all give 1; only a later entry gives 0.
    record.genderFlag = gender <= 0 ? 1 : 0;
    record.age = ParseAge(ReadText(m_c.age, kAgeUnits));
    Put(record.gameFeeling, ReadText(m_c.gameFeeling, kGameFeelingUnits));
    // The name is cut to 63 characters here, and Put then cuts it to the size of the record's own
    // field.
    Put(record.countryName, ComboText(m_c.country).substr(0, kRegionNameUnits - 1));
    Put(record.provinceName, ComboText(m_c.province).substr(0, kRegionNameUnits - 1));
    Put(record.cityName, ComboText(m_c.city).substr(0, kRegionNameUnits - 1));
    const std::u16string notSet = Text(kTextNotSet, 128);
    struct Choice {
        KIV::INativeComboBox* combo;
        // Points into record, so the loop below writes the record directly and the two must share
        // a scope.
        char16_t* text;
        uint8_t* index;
    };
    const Choice choices[] = {
        {m_c.constellation, record.constellation, &record.constellationIndex},
        {m_c.zodiac, record.zodiac, &record.zodiacIndex},
        {m_c.bloodType, record.bloodType, &record.bloodTypeIndex},
    };
    for (const Choice& choice : choices) {
        // The position is stored in one byte, hence the clamp: no selection (-1) becomes 0, and
        // 300 would become 255 instead of wrapping to 44. A missing box leaves its fields as
        // constructed.
        if (!choice.combo) continue;
        *choice.index = static_cast<uint8_t>(std::clamp(choice.combo->GetCurSel(), 0, 255));
        const std::u16string text = ComboText(choice.combo);
        // "Not set" is a display text and is not written to the record; the position stored above
        // is kept either way.
        if (text != notSet) {
            // choice.text is a bare pointer whose array size is lost, so Put cannot be used and
            // the limit of 15 characters plus the terminator is applied by hand.
            const size_t n = std::min(text.size(), kChoiceTextUnits - 1);
            std::copy_n(text.data(), n, choice.text);
            choice.text[n] = 0;
        }
    }
    // The true returned below means that the record was handed over, not that it was accepted; the
    // outcome is handled in OnSaveResult.
    m_held->logic->SaveIdento(&record);
    return true;
}

// The first fault wins: a tip at its control, and the keyboard goes there.
bool CSelfDetailPanelUIController::Validate() {
    // A missing control refuses the save without a tip, as there may be nothing to attach it to.
    if (!m_c.nick || !m_c.age || !m_c.country || !m_c.province || !m_c.city) return false;
    if (ReadText(m_c.nick, kNickUnits).empty()) {
        Complain(m_c.nick, Text(kTextNickEmpty));
        return false;
    }
    const int32_t age = ParseAge(ReadText(m_c.age, kAgeUnits));
    // Text that is not a number parses as 0 and fails the lower bound, so it needs no check of its
    // own. With a maximum of 120, both 0 and 121 are refused.
    if (age < 1 || age > m_maxAge) {
        // The limit is set between two resource strings, so the message follows the data side's
        // maximum without a change to the texts.
        char16_t message[kMessageUnits] = {};
        (void)crt::FormatTo(message, kMessageUnits, u"%s%d%s", Text(kTextAgeBefore).c_str(), m_maxAge,
                            Text(kTextAgeAfter).c_str());
        Complain(m_c.age, message);
        return false;
    }
    const std::u16string notSet = Text(kTextNotSet, 128);
    if (ComboText(m_c.country) == notSet) {
        Complain(m_c.country, Text(kTextNoCountry));
        return false;
    }
    // A province and a city are demanded for the home country only, since OnCountryChosen empties
    // both lists for any other.
    const bool home = m_c.country->GetCurSel() == kHomeCountryIndex;
    if (home && ComboText(m_c.province) == notSet) {
        Complain(m_c.province, Text(kTextNoProvince));
        return false;
    }
    if (home && ComboText(m_c.city) == notSet) {
        Complain(m_c.city, Text(kTextNoCity));
        return false;
    }
    return true;
}

// Without a tip manager the focus still moves, so the player is led to the field in either case.
// control must not be null.
void CSelfDetailPanelUIController::Complain(KIV::IControl* control, const std::u16string& text) {
    if (KIV::IKivTipManager* tips = m_rootView ? m_rootView->GetTipManager() : nullptr)
        (void)tips->ShowTip(control, 0, 0, text.c_str(), kTipStyle);
    (void)win::SetFocus(control->GetHWND());
}

void CSelfDetailPanelUIController::OnSaveResult(uint32_t result, uint32_t flags) {
    // Taken away first, whatever the result, so that the tip does not stay behind the messages
    // below.
    ShowSavingTip(false);
    LogTrace(u"ChangeAvatar Result = %d, Flag = %d ", result, flags);
    // Decides whether a result not listed below is reported at all: flags of 0x4 bring up the
    // general failure message, while 0 or 0x1 stay silent.
    const bool someField = (flags & kResultFlagsMask) != 0;
    // The flag and the button are settled before the window closes, as neither may be touched once
    // the panel is gone.
    if (result == 0) {
        m_bModified = false;
        EnableApply(false);
        if (m_bCloseAfterSave) CloseWindow();  // the panel may be gone now
        return;
    }
    if (result == kResultNickUsed) {
        ShowMessage(kTextNickUsed, kWarningKind);
    } else if (result == kResultRefused || result == kResultBadText) {
        ShowMessage(kTextSaveFailed, kWarningKind);
    } else if (result == kResultSaveBusy) {
        // The data side answers a second save with no flags at all: the player is told either way.
        ShowMessage(kTextSaveBusy, kRefusedKind);
    } else if (result == kResultNameRefused) {
        // The nickname goes first: flags of 0xc name both fields, yet only the nickname is
        // reported.
        if (flags & kFlagNickName)
            ShowMessage(kTextNickRefused, kRefusedKind);
        else if (flags & kFlagGameFeeling)
            ShowMessage(kTextGameFeelingRefused, kRefusedKind);
    } else if (someField) {
        ShowMessage(kTextSaveFailed, kWarningKind);
    }
    // Reached after each failure. m_bModified is left alone, so the edits still count as pending
    // and can be sent again.
    EnableApply(true);
}

void CSelfDetailPanelUIController::ShowSavingTip(bool show) {
    // The tip is missing when BuildSavingTip could not create it; saving then works without it.
    if (!m_held->savingTip) return;
    (void)m_held->savingTip->ShowWindow(show ? kShowCommand : 0);
    // Raised above its sibling windows, which could otherwise cover it.
    if (show) m_held->savingTip->BringToTop();
}

void CSelfDetailPanelUIController::ShowMessage(uint32_t stringId, uint32_t kind) {
    (void)ShowMessageBox(Text(stringId).c_str(), m_rootView.get(), 0, kind, 0, nullptr, 0);
}

void CSelfDetailPanelUIController::CloseWindow() {
    if (!m_rootView) return;
    // Held here: closing reports to the manager, which may drop the panel and so the view.
    const boost::shared_ptr<KIV::IRootView> view = m_rootView;
    (void)view->CloseView(kCloseCode);
}

void CSelfDetailPanelUIController::OnWindowClosed() {
    // The manager drops the panel inside this call; nothing of it may be touched afterwards.
    FireEvent(&IPlayerDetailPanelUIControllerEvent::OnPanelClosed, static_cast<IPlayerDetailPanelUIController*>(this));
}

// --- Import ------------------------------------------------------------------------------------------

void CSelfDetailPanelUIController::OnImported(const SelfDetailEditInfo* record) {
    LogTrace(u"Load Pebblo Data Succ");
    if (!record) return;
    if (m_c.nick) m_c.nick->SetText(FieldText(record->nickName).c_str());
    // Uses the positions that Save writes: flag 1 is the first entry and anything else the second.
    if (m_c.gender) (void)m_c.gender->SetCurSel(record->genderFlag == 1 ? 0 : 1);
    if (m_c.age) m_c.age->SetText(crt::Format(u"%u", record->age).c_str());
    const std::u16string country = FieldText(record->countryName);
    // An import without a country leaves the region boxes as they are, even if it names a province
    // or city.
    if (m_c.country && !country.empty()) {
        int32_t index = FindItem(m_c.country, country);
        // No such country: no selection, and the lists behave as for a foreign one.
        if (index < 0) index = m_c.country->GetItemCount();
        // A position past the end is refused, and the selection is then cleared. With 5 entries
        // and no match, index is 5, and OnCountryChosen(5) below takes its branch for foreign
        // countries.
        if (m_c.country->SetCurSel(index) != 1) (void)m_c.country->SetCurSel(-1);
        // Must come before the province is searched, because this call fills the province list on
        // a change to the home country.
        OnCountryChosen(index);
        if (index == kHomeCountryIndex) {
            if (m_c.province) {
                // The same order one level down: the city list exists only after OnProvinceChosen,
                // so the province is found and applied before the city is searched.
                const int32_t province = FindItem(m_c.province, FieldText(record->provinceName));
                (void)m_c.province->SetCurSel(province);
                if (province >= 0) OnProvinceChosen(province);
            }
            if (m_c.city) {
                const int32_t city = FindItem(m_c.city, FieldText(record->cityName));
                (void)m_c.city->SetCurSel(city);
                if (city >= 0) m_cityIndex = city;
            }
        } else {
            for (KIV::INativeComboBox* combo : {m_c.province, m_c.city})
                if (combo) combo->EnableEdit(0);
        }
    }
    const std::pair<KIV::INativeComboBox*, std::u16string> choices[] = {
        {m_c.constellation, FieldText(record->constellation)},
        {m_c.zodiac, FieldText(record->zodiac)},
        {m_c.bloodType, FieldText(record->bloodType)},
    };
    // An empty text keeps the current choice, while a text missing from the list clears the
    // selection instead of falling back to the first entry.
    for (const auto& [combo, text] : choices)
        if (combo && !text.empty()) SelectText(combo, text.c_str(), false);
    // The imported values are edits like any other: OK saves them.
    MarkModified();
    ShowMessage(kTextImported, kImportedKind);
}

void CSelfDetailPanelUIController::OnImportFailed() {
    LogTrace(u"Load Pebblo Data Failed");
    ShowMessage(kTextImportFailed, kImportFailedKind);
}

// --- Links and pages -------------------------------------------------------------------------------------

void CSelfDetailPanelUIController::OnLinkClick(KIV::IControl* control) {
    // Needed because links the layout lacks are null in m_c; a null control would match the first
    // of them and open its page.
    if (!control) return;
    if (control == m_c.playerFill) {
        OpenMaterialFilling();
    } else if (control == m_c.pebblo) {
        // Only starts the import; OnImported or OnImportFailed takes up the outcome.
        if (m_held->logic && m_pIdentoManager) m_held->logic->LoadSocialSpaceData(m_pIdentoManager->GetUin());
    } else if (control == m_c.fetchGlimbit) {
        OpenGlimbitPurchase();
    } else if (control == m_c.useTickets) {
        OpenTickets();
    } else if (control == m_c.setting) {
        RunCommand(kSettingCommand);
    } else if (control == m_c.videoCertify) {
        RunCommand(kVideoCertifyCommand);
    } else if (control == m_c.changeAvatar) {
        RunCommand(kChangeAvatarCommand);
    } else if (control == m_c.changeFace) {
        RunCommand(kChangeFaceCommand);
        // Reporting is an extra: without the report centre the command above has run all the same.
        if (auto* reports = GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId)) {
            ClickReportInfo report;
            report.SetClickIds(kChangeFaceReport[0], kChangeFaceReport[1], kChangeFaceReport[2], kChangeFaceReport[3]);
            (void)reports->ReportClick(report.data());
        }
    }
}

void CSelfDetailPanelUIController::RunCommand(const char16_t* command) {
    if (auto* executor = GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId))
        (void)executor->Execute(command, 1, 0, 0);
}

std::u16string CSelfDetailPanelUIController::ConfigText(const char16_t* section, const char16_t* key, size_t units,
                                                        const std::u16string& fallback) const {
    // units is the buffer size including the terminator and must be at least 1. Without a store
    // the fallback is returned in full, not cut to units.
    auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId);
    if (!store) return fallback;
    std::u16string buffer(units, u'\0');
    (void)store->GetStringDefault(section, key, buffer.data(), static_cast<uint32_t>(units), fallback.c_str());
    // Terminates the buffer even if the store filled it completely, so the length search on the
    // next line cannot run past the end. With 64 units at most 63 characters come back.
    buffer[units - 1] = 0;
    buffer.resize(std::char_traits<char16_t>::length(buffer.c_str()));
    return buffer;
}

int32_t CSelfDetailPanelUIController::ConfigInt(const char16_t* section, const char16_t* key, int32_t fallback) const {
    auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId);
    // Starts as the fallback, so a missing store, or a read that leaves it untouched, still gives
    // a usable number.
    int32_t value = fallback;
    if (store) (void)store->GetInt(section, key, &value, fallback);
    return value;
}

// The maker's login-jump address on the configured host, left unsigned: the page command fills
// "$UIN$" and "$SIG$".
std::u16string CSelfDetailPanelUIController::LoginJumpAddress(const char16_t* escapedPage) const {
    // The default serves a key that is absent, and the test below also catches one that is present
    // but empty, which would leave the address without a host.
    const std::u16string host = ConfigText(URLWithSignHelper::kHostSection, URLWithSignHelper::kHostKey, kPathUnits,
                                           URLWithSignHelper::kDefaultLoginJumpHost);
    // The page becomes the value of the last query parameter, so it must arrive percent-escaped; a
    // bare & in it would start a new parameter.
    return u"http://" + (host.empty() ? std::u16string(URLWithSignHelper::kDefaultLoginJumpHost) : host) +
           u"/jump?clientuin=$UIN$&clientkey=$SIG$&aid=7000201&keyindex=1&u1=" + escapedPage;
}

void CSelfDetailPanelUIController::OpenMaterialFilling() {
    // Each setting is looked up separately with its own built-in fallback, so the configuration
    // may override just one of them.
    const std::u16string caption = ConfigText(kMaterialSection, u"Caption", 259, Text(kTextMaterialCaption));
    const int32_t height = ConfigInt(kMaterialSection, u"Height", 421);
    const int32_t width = ConfigInt(kMaterialSection, u"Width", 506);
    const std::u16string address = ConfigText(kMaterialSection, u"URL", 259, LoginJumpAddress(kMaterialFillingPage));
    char16_t command[kCommandUnits] = {};
    (void)crt::FormatTo(command, kCommandUnits, kEmbedDialogCommand, caption.c_str(), height, width, address.c_str());
    RunCommand(command);
}

void CSelfDetailPanelUIController::OpenGlimbitPurchase() {
    const std::u16string caption = ConfigText(kGlimbitSection, u"Caption", 64, Text(kTextGlimbitCaption));
    const std::u16string address = ConfigText(kGlimbitSection, u"URL", 1024, LoginJumpAddress(kGlimbitPurchasePage));
    const int32_t height = ConfigInt(kGlimbitSection, u"Height", 438);
    const int32_t width = ConfigInt(kGlimbitSection, u"Width", 540);
    // Builds the same command layout as kEmbedDialogCommand, but passes the key names as
    // arguments, so names and values must stay paired.
    char16_t command[kCommandUnits] = {};
    (void)crt::FormatTo(command, kCommandUnits, u"%s%s%s,%s%d,%s%d,%s%s", u"lumora://openembedwebdialog:", u"Caption=",
                        caption.c_str(), u"Height=", height, u"Width=", width, u"URL=", address.c_str());
    RunCommand(command);
}

void CSelfDetailPanelUIController::OpenTickets() {
    // The dialog is created on first use and reused while it exists. OnWebDialogClosed lets it go,
    // after which the next click creates a new one.
    if (!m_held->webDialog) {
        IEmbedWebDialog* dialog = nullptr;
        if (!CreateModuleObject(kEmbedWebDialogModule, kEmbedWebDialogClassId, dialog)) return;
        m_held->webDialog.Reset(HostContext(), dialog);
        (void)m_held->webDialogEvents.Observe(dialog);
    }
    const std::u16string tag =
        ConfigText(kTicketsSection, u"ClickTag_IdentoPanel", kPathUnits, kTicketsDefaultClickTag);
    // A player without tickets is sent to the page for getting some, any other to the page for
    // using them. The count is the last one OnGameRepositoryResult stored.
    const char16_t* section = m_couponCount == 0 ? kTicketsGetSection : kTicketsUseSection;
    const std::u16string caption = ConfigText(section, u"Caption", 64, Text(kTextTicketsCaption));
    const std::u16string url = ConfigText(section, u"URL", 1024, kTicketsDefaultUrl);
    const int32_t height = ConfigInt(section, u"Height", 420);
    const int32_t width = ConfigInt(section, u"Width", 549);
    // The click tag is appended as it is, so it has to bring its own separator.
    const std::u16string address = crt::Format(u"%s%s", url.c_str(), tag.c_str());
    (void)m_held->webDialog->Open(nullptr, caption.c_str(), 1, 0, 0, height, width, 0, address.c_str());
}

void CSelfDetailPanelUIController::OnWebDialogClosed() {
    IEmbedWebDialog* dialog = m_held->webDialog.get();
    if (!dialog) return;
    dialog->Close();
    // The sink is detached while the dialog still exists, before the reference to it is given up.
    m_held->webDialogEvents.Reset();
    // Still inside the dialog's own event: it goes once that has returned.
    (void)ReleaseObject(m_held->webDialog.Detach(), 1);
}

// --- Counts and the face ------------------------------------------------------------------------------

void CSelfDetailPanelUIController::OnGameRepositoryResult(uint32_t code, uint32_t low, uint32_t high) {
    // A failed answer leaves the earlier count and the link's text in place.
    if (code != 0) return;
    // The count arrives in two halves. high is widened before the shift, since shifting a 32-bit
    // value by 32 is undefined; high 1 and low 5 give 4294967301.
    m_couponCount = (uint64_t{high} << 32) | low;
    if (m_c.tickets) m_c.tickets->SetText(crt::Format(u"%I64u", m_couponCount).c_str());
    if (!m_c.useTickets) return;
    // Until a count is known there is no way to choose between the two pages, so the link is
    // shown, worded and given its sink here and not in BuildDetailBox.
    m_c.useTickets->Show(1);
    m_c.useTickets->SetText(Text(m_couponCount > 0 ? kTextTicketsUse : kTextTicketsGet).c_str());
    if (KIV::IControl* parent = m_c.useTickets->GetParent()) parent->Relayout();
    (void)m_held->controlSinks.Add(m_c.useTickets, &m_linkSink);
}

void CSelfDetailPanelUIController::OnPhotoSettingChanged(uint32_t code, int32_t gameShowType, int32_t faceType) {
    if (code != 0) return;
    m_gameShowType = gameShowType;
    m_faceType = faceType;
    // If the avatar view does not exist yet, the stored setting is enough, because BuildAvatar
    // reads it.
    if (m_held->avatarShow) (void)m_held->avatarShow->ShowPicture(0, 0, gameShowType, kAvatarShowOption);
    RefreshFace(faceType);
}

// The face image shows the face type, so new data counts only for the type the face shows now.
void CSelfDetailPanelUIController::OnCustomImageReady(uint32_t uin, uint32_t kind, int32_t ok) {
    if (!m_pIdentoManager || uin != m_pIdentoManager->GetUin() || !ok) return;
    if (kind != 2 && kind != 4) return;
    // Image kinds 2 and 4 belong to face types 1 and 2, the reverse of the mapping in CustomFace;
    // the two must be changed together.
    const int32_t faceKind = kind == 2 ? 1 : 2;
    if (faceKind != m_pIdentoManager->GetFaceType()) return;
    m_customFace[faceKind - 1].reset();  // the new data replaces what was cached
    RefreshFace(faceKind);
}

void CSelfDetailPanelUIController::OnPredefinedImageReady(uint32_t imageId, uint32_t code) {
    // Several images may be loading, so only the one now assigned to the player causes a redraw.
    if (code != 0 || !m_pIdentoManager || imageId != OwnFaceImageId()) return;
    RefreshFace(m_faceType);
}

void CSelfDetailPanelUIController::RefreshFace(int32_t faceKind) {
    if (!m_c.face) return;
    boost::shared_ptr<KIV::IImage> image;
    // Types 1 and 2 have an image of the player's own. While its data is missing, the predefined
    // face is shown instead, and OnCustomImageReady draws again later.
    if (faceKind == 1 || faceKind == 2) image = CustomFace(faceKind);
    if (!image) image = PredefinedFace();
    // With no image at all, the face shown before stays in place.
    if (!image) return;
    auto* animated = dynamic_cast<KIV::IAnimatedImage*>(image.get());
    auto* extended = dynamic_cast<KIV::IImageExControl*>(m_c.face);
    if (animated && animated->IsAnimated()) {
        if (extended)
            extended->StartAnimation(1, 1, 2, 2, 500, 500, 0);
        else
            m_c.face->StartImageAnimation();
    } else {
        // The previous face may have been an animated one, and its animation must not go on under
        // a still image.
        m_c.face->StopImageAnimation();
    }
    // The extended control also takes a size and a colour key, here the image's own size and
    // kFaceColourKey; a plain control just gets the image.
    if (extended)
        extended->SetImageEx(image, image->GetWidth(), image->GetHeight(), 1, kFaceColourKey);
    else
        m_c.face->SetImage(image);
}

boost::shared_ptr<KIV::IImage> CSelfDetailPanelUIController::CustomFace(int32_t faceKind) {
    // faceKind must be 1 or 2, as it picks slot 0 or 1. Only a loaded image is cached, so after a
    // failure the next refresh asks again.
    boost::shared_ptr<KIV::IImage>& cache = m_customFace[faceKind - 1];
    if (cache) return cache;
    if (!m_held->collector) {
        ICustomImageProviderCollector* collector = nullptr;
        if (!CreateModuleObject(kCustomImageCollectorModule, kCustomImageCollectorClassId, collector)) {
            LogError(u"Create CustomImageProviderCollector Failed!");
            return {};
        }
        m_held->collector.Reset(HostContext(), collector);
        (void)m_held->collectorEvents.Observe(collector);
    }
    const uint32_t uin = OwnUin();
    const void* data = nullptr;
    uint32_t size = 0;
    (void)m_held->collector->GetImageData(uin, uin, faceKind == 1 ? 2 : 4, &data, &size);
    // No data may simply mean not yet: the sink was attached before the request, so
    // OnCustomImageReady can retry when the data is there.
    if (!data || size < 1) return {};
    // Loading from memory is a second interface of the same global loader; where it is not
    // offered, the caller falls back to the predefined face.
    auto* loader =
        dynamic_cast<KIV::IMemoryImageLoader*>(GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId));
    if (!loader) return {};
    cache = loader->LoadImageFromMemory(data, size);
    return cache;
}

uint32_t CSelfDetailPanelUIController::OwnFaceImageId() const {
    // The id is cut to its low 16 bits, so 0x10005 becomes 5. Without a face list it serves as the
    // image id itself, and without a manager it is 0.
    const uint32_t faceId = m_pIdentoManager ? static_cast<uint16_t>(m_pIdentoManager->GetFaceId()) : 0;
    auto* faces = GetGlobalObject<IFaceImageList>(kFaceImageListGlobalId);
    return faces ? faces->GetFaceImage(faceId) : faceId;
}

boost::shared_ptr<KIV::IImage> CSelfDetailPanelUIController::PredefinedFace() {
    // The source is observed before the first load, so an image not available at once can be
    // announced to OnPredefinedImageReady, which refreshes the face.
    if (!m_held->imageSourceEvents.IsObserving()) {
        auto* images = GetGlobalObject<IPredefinedImageProvider>(kPredefinedImageProviderGlobalId);
        if (IPredefinedImageSource* source = images ? images->GetImageSource(0) : nullptr)
            (void)m_held->imageSourceEvents.Observe(source);
    }
    // The observer remembers the source, so later calls skip the provider lookup. It is null when
    // none was found.
    IPredefinedImageSource* source = m_held->imageSourceEvents.GetSource();
    boost::shared_ptr<KIV::IImage> image;
    if (!source || source->LoadImage(OwnFaceImageId(), image) != 1) return {};
    return image;
}

// --- Small helpers ----------------------------------------------------------------------------------------

std::u16string CSelfDetailPanelUIController::Text(uint32_t stringId, uint32_t units) {
    std::u16string buffer(units, u'\0');
    const int32_t length = LoadResString(buffer.data(), stringId, units);
    // Cuts the buffer to the length loaded. A result of 0 or below gives an empty string, since a
    // negative value turned into size_t would ask for a huge one.
    buffer.resize(static_cast<size_t>(std::max(length, 0)));
    return buffer;
}

// 0 stands for no manager, so callers need no test of their own.
uint32_t CSelfDetailPanelUIController::OwnUin() const { return m_pIdentoManager ? m_pIdentoManager->GetUin() : 0; }
