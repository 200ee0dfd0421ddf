/*
 * Runs the window in which the user picks whether the avatar, the photo or the certified photo is
 * shown. Initialize takes the saved type from the manager; ShowPanel builds the window on first
 * use and fills m_c with the controls that the click handlers later compare against. Clicking a
 * radio changes m_photoType and turns Apply on; Apply or OK sends the choice through
 * SavePhotoType, and the outcome returns in OnSaveResult. Closing the window tells the owner,
 * which may drop the panel during that call, so nothing of it is used after a close.
 */
#include "profilepanels/setting/CChangeAvatarPanelUIController.h"

#include <algorithm>

#include "core/files/HostPath.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/records/ChangeAvatarInfo.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/IRootViewLoader.h"

namespace {

constexpr int32_t kShowCommand = 5;
constexpr int32_t kCloseCode = 8;
constexpr uint32_t kWarningKind = 2;
constexpr uint32_t kBusyKind = 5;
constexpr uint32_t kMessageUnits = 260;
constexpr int32_t kAvatarShowOption = 0;  // as the picture-setting panels show it

// The photo word carries the photo type in bits 27-28.
constexpr uint32_t kPhotoTypeShift = 27;
constexpr uint32_t kPhotoTypeBits = 0x3;
// All bits but 27 and 28: 0x3 << 27 is 0x18000000, and this is its complement.
constexpr uint32_t kPhotoTypeKeep = 0xE7FFFFFF;

constexpr const char16_t* kItemShopCommand = u"lumora://openitemshop";
constexpr const char16_t* kUploadPhotoCommand = u"lumora://selfsetting:2";
constexpr const char16_t* kVideoCertifyCommand = u"lumora://selfsetting:3";

}  // namespace

// The members undo themselves in declaration order reversed.
CChangeAvatarPanelUIController::~CChangeAvatarPanelUIController() = default;

// --- Interface -------------------------------------------------------------------------------------

bool CChangeAvatarPanelUIController::Initialize() {
    m_pIdentoManager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    if (m_pIdentoManager) {
        (void)m_identoEvents.Observe(m_pIdentoManager);
        // The saved type is the starting choice; BuildRadios marks it and Choose compares against
        // it.
        m_photoType = m_pIdentoManager->GetPhotoVisible();
    }
    // Subscribed even without the manager: its owner shows the panel all the same, and the window
    // has to follow the hall's hide and show.
    const bool subscribed = m_visible.Subscribe(HostContext(), kVisibleControllerEventId, 0);
    return m_pIdentoManager && subscribed;
}

void CChangeAvatarPanelUIController::Uninitialize() {
    m_identoEvents.Reset();
    m_pIdentoManager = nullptr;
    // The views stop before the window they draw in goes, and the window's own sink comes off
    // before the window is destroyed.
    m_avatarView.Reset();
    m_photoView.Reset();
    m_videoView.Reset();
    m_rootEvents.Reset();
    if (m_rootView) m_rootView->DestroyView();
    m_rootView.reset();
    m_visible.Reset();
    m_controlSinks.Reset();
}

void CChangeAvatarPanelUIController::ShowPanel() {
    if (!BuildPanel()) return;
    m_rootView->ShowView(kShowCommand);
    m_rootView->BringToFront();
}

// --- Building the window -------------------------------------------------------------------------------

// False while the panel has no window.
bool CChangeAvatarPanelUIController::BuildPanel() {
    LogTrace(u"Begin Load RootView");
    // Built once, so the photo and certification state read below stays as it was at the first
    // build.
    if (m_rootView) return true;
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    if (loader) m_rootView = loader->LoadRootView(files::MakeHostPath(kLayout).c_str(), nullptr, 0, 1);
    if (!m_rootView) {
        LogTrace(u"Load RootView Failed!");
        return false;
    }
    (void)m_rootView->CreateViewWindow(nullptr);
    (void)m_rootEvents.Observe(m_rootView.get());

    // Without the manager both are false, and the panel is laid out as for a user with neither
    // picture.
    const bool hasPhoto = m_pIdentoManager && m_pIdentoManager->HasPhoto();
    const bool certified = m_pIdentoManager && m_pIdentoManager->IsCertified();
    BuildPictures(hasPhoto, certified);
    BuildRadios(hasPhoto, certified);
    BuildLinks(hasPhoto, certified);
    BuildPlaceholders(hasPhoto, certified);
    BuildButtons();
    // Comes after BuildButtons, which sets m_c.apply; before that EnableApply has no button to act
    // on. Apply starts off because nothing has been chosen yet.
    EnableApply(false);
    m_rootView->UpdateLayout();
    return true;
}

// Puts a picture view into the containers that apply. A missing container or a view that cannot be
// created skips that picture alone, and the others are still tried.
void CChangeAvatarPanelUIController::BuildPictures(bool hasPhoto, bool certified) {
    const struct {
        bool wanted;
        bool reveal;  // the photo and video containers are laid out hidden
        const char16_t* container;
        HostObject<IAvatarShowView>& holder;
        int32_t kind;
    } pictures[] = {{true, false, u"WndContainer_Avatar", m_avatarView, kAvatarShowKindAvatar},
                    {hasPhoto, true, u"WndContainer_Photo", m_photoView, kAvatarShowKindPhoto},
                    {certified, true, u"WndContainer_VideoCertify", m_videoView, kAvatarShowKindCertifiedPhoto}};
    for (const auto& picture : pictures) {
        KIV::IControl* box = picture.wanted ? m_rootView->FindControl(picture.container) : nullptr;
        if (!box) continue;
        // 0 makes a control visible here, as in the other builders; the argument is not a flag for
        // shown.
        if (picture.reveal) box->Show(0);
        IAvatarShowView* view = nullptr;
        if (!CreateModuleObject(kAvatarShowViewModule, kAvatarShowViewClassId, view)) continue;
        // The holder takes the view before the window test, so Uninitialize can reset it even when
        // the container has no window and no picture is shown.
        picture.holder.Reset(HostContext(), view);
        if (HWND window = box->GetHWND()) {
            (void)view->SetParentWindow(window);
            (void)view->ShowPicture(0, 0, picture.kind, kAvatarShowOption);
        }
    }
}

void CChangeAvatarPanelUIController::BuildRadios(bool hasPhoto, bool certified) {
    const struct {
        boost::shared_ptr<KIV::IControl>& kept;
        const char16_t* name;
        bool usable;
    } radios[] = {{m_c.avatarRadio, u"RadioBtn_Avatar", true},
                  {m_c.photoRadio, u"RadioBtn_Photo", hasPhoto},
                  {m_c.videoRadio, u"RadioBtn_Video", certified}};
    for (const auto& radio : radios) {
        // kept refers to the member in m_c, so this assignment is what OnRadioClick later compares
        // the sender with. Types the user has no picture for are disabled, not hidden.
        radio.kept = Keep(radio.name, m_radioSink.WeakRef());
        if (radio.kept) radio.kept->Enable(radio.usable ? 1 : 0);
    }
    SetChecks(m_photoType);
}

void CChangeAvatarPanelUIController::BuildLinks(bool hasPhoto, bool certified) {
    const struct {
        boost::shared_ptr<KIV::IControl>& kept;
        const char16_t* name;
        bool reveal;
    } links[] = {{m_c.changeAvatar, u"HyperLink_ChangeAvatar", false},
                 {m_c.changePhoto, u"HyperLink_ChangePhoto", hasPhoto},
                 {m_c.havePhoto, u"HyperLink_HavePhoto", !hasPhoto},
                 {m_c.haveVideo, u"HyperLink_HaveVideo", !certified}};
    // Links that apply are revealed, the rest stay as laid out. With a photo but no certification,
    // HyperLink_ChangePhoto and HyperLink_HaveVideo are shown; HyperLink_ChangeAvatar is only
    // subscribed.
    for (const auto& link : links) {
        link.kept = Keep(link.name, m_linkSink.WeakRef());
        if (link.kept && link.reveal) link.kept->Show(0);
    }
}

void CChangeAvatarPanelUIController::BuildPlaceholders(bool hasPhoto, bool certified) {
    if (!hasPhoto && m_pIdentoManager) {
        // 1 and 2 each have a picture; other values show none. Without the manager there is no
        // gender to ask for, so the photo placeholder is left out while the video one below is
        // still looked up.
        const int32_t gender = m_pIdentoManager->GetSex();
        const char16_t* placeholder = gender == 1   ? u"Image_DefaultPhotoM"
                                      : gender == 2 ? u"Image_DefaultPhotoF"
                                                    : nullptr;
        if (KIV::IControl* image = placeholder ? m_rootView->FindControl(placeholder) : nullptr) image->Show(0);
    }
    if (!certified)
        if (KIV::IControl* image = m_rootView->FindControl(u"Image_DefaultVedio")) image->Show(0);
}

void CChangeAvatarPanelUIController::BuildButtons() {
    m_c.apply = Keep(u"TextBtn_Apply", m_buttonSink.WeakRef());
    m_c.cancel = Keep(u"TextBtn_Cancel", m_buttonSink.WeakRef());
    m_c.ok = Keep(u"TextBtn_OK", m_buttonSink.WeakRef());
}

boost::shared_ptr<KIV::IControl> CChangeAvatarPanelUIController::Keep(const char16_t* name,
                                                                      boost::weak_ptr<IEvent> sink) {
    // Null when the layout lacks the control, so users of m_c test before calling it. The
    // subscription goes into m_controlSinks, which Uninitialize resets as a whole.
    boost::shared_ptr<KIV::IControl> control = m_rootView->FindControlRef(name);
    (void)m_controlSinks.AddWeak(control, sink);
    return control;
}

// --- Events ----------------------------------------------------------------------------------------------

void CChangeAvatarPanelUIController::OnRadioClick(KIV::IControl* control) {
    // Controls missing from the layout are null in m_c, so a null sender would match one of them.
    if (!control) return;
    if (control == m_c.avatarRadio.get())
        Choose(kShowAvatar);
    else if (control == m_c.photoRadio.get())
        Choose(kShowPhoto);
    else if (control == m_c.videoRadio.get())
        Choose(kShowCertifiedPhoto);
}

void CChangeAvatarPanelUIController::OnButtonClick(KIV::IControl* control) {
    if (!control) return;
    if (control == m_c.cancel.get()) {
        CloseWindow();  // the panel may be gone now
    } else if (control == m_c.apply.get()) {
        // Leaves the window open with the choice kept, so the user can try again once the manager
        // is idle.
        if (!IsIdle()) return ShowMessage(kTextNotIdle, kWarningKind);
        SavePhotoType();
        EnableApply(false);
    } else if (control == m_c.ok.get()) {
        // An Apply does not clear m_changed, so OK then goes through the idle test again;
        // SavePhotoType itself drops a type the manager already reports.
        if (m_changed) {
            if (!IsIdle()) return ShowMessage(kTextNotIdle, kWarningKind);
            SavePhotoType();
        }
        CloseWindow();  // the panel may be gone now
    }
}

void CChangeAvatarPanelUIController::OnLinkClick(KIV::IControl* control) {
    if (!control) return;
    if (control == m_c.changeAvatar.get())
        RunCommand(kItemShopCommand);
    else if (control == m_c.changePhoto.get() || control == m_c.havePhoto.get())
        RunCommand(kUploadPhotoCommand);
    else if (control == m_c.haveVideo.get())
        RunCommand(kVideoCertifyCommand);
}

// Any profile save reports here; only one that touched the photo type has a message, but each
// gives Apply back.
void CChangeAvatarPanelUIController::OnSaveResult(uint32_t result, uint32_t flags) {
    LogTrace(u"ChangeAvatar Result = %d, Flag = %d ", result, flags);
    // Results come through the manager's events, which Initialize hooks up before a window exists,
    // so a save can report with nothing to show it in.
    if (!m_rootView) return;
    if (result != 0 && (flags & ChangeAvatarInfo::kModifyPhotoType)) {
        if (result == kChangeResultBusy)
            ShowMessage(kTextSaveBusy, kBusyKind);
        else
            ShowMessage(kTextSaveFailed, kWarningKind);
    }
    EnableApply(true);
}

// Only the check marks follow the saved setting; the choice made here stays.
void CChangeAvatarPanelUIController::OnPhotoSettingChanged(uint32_t code, int32_t photoType) {
    if (code == 0) SetChecks(photoType);
}

void CChangeAvatarPanelUIController::OnHallHide() {
    if (m_rootView) m_rootView->HideView();
}

void CChangeAvatarPanelUIController::OnHallShow() {
    if (m_rootView) m_rootView->ShowView(kShowCommand);
}

void CChangeAvatarPanelUIController::OnWindowClosed() {
    // The owner drops the panel inside this call; nothing of it may be touched afterwards.
    FireEvent(&IChangeAvatarPanelUIControllerEvent::OnPanelClosed);
}

// --- The choice and the save --------------------------------------------------------------------------------

void CChangeAvatarPanelUIController::Choose(int32_t photoType) {
    if (photoType == m_photoType) return;
    m_photoType = photoType;
    // Picking photo and then avatar again leaves this set although the choice is back at the
    // start; the comparison in SavePhotoType keeps such a round trip from being saved.
    m_changed = true;
    EnableApply(true);
}

void CChangeAvatarPanelUIController::SetChecks(int32_t photoType) {
    const struct {
        const boost::shared_ptr<KIV::IControl>& radio;
        int32_t type;
    } radios[] = {{m_c.avatarRadio, kShowAvatar}, {m_c.photoRadio, kShowPhoto}, {m_c.videoRadio, kShowCertifiedPhoto}};
    // The radios present are set on each call, so the mark of an earlier type goes away; a type
    // outside the three clears them all.
    for (const auto& entry : radios)
        if (entry.radio) entry.radio->SetCheck(photoType == entry.type ? 1 : 0);
}

void CChangeAvatarPanelUIController::EnableApply(bool enabled) {
    if (m_c.apply) m_c.apply->Enable(enabled ? 1 : 0);
}

// The manager's idle flag is non-zero while no profile operation runs. Without the manager there
// is nothing to wait for (and nothing is saved).
bool CChangeAvatarPanelUIController::IsIdle() const {
    return !m_pIdentoManager || m_pIdentoManager->GetBusyCount() != 0;
}

void CChangeAvatarPanelUIController::SavePhotoType() {
    if (!m_pIdentoManager) return;
    ChangeAvatarInfo record;
    // Only an arrived profile counts: 0 is still pending, -1 a failed request.
    const AvatarProfileInfo* profile = nullptr;
    // Asked for its state alone; the profile it points to is not read.
    if (m_pIdentoManager->GetAvatarProfile(&profile) != 1) return;
    if (m_photoType == m_pIdentoManager->GetPhotoVisible()) return;
    record.Set<ChangeAvatarInfo::ModifyMask>(ChangeAvatarInfo::kModifyPhotoType);
    const uint32_t word = record.Get<ChangeAvatarInfo::PhotoWord>();
    // Type 2 becomes 0x10000000: 2 & 3 is 2, shifted left by 27. The first mask clears the old
    // bits 27 and 28 and keeps the rest of the word.
    record.Set<ChangeAvatarInfo::PhotoWord>((word & kPhotoTypeKeep) |
                                            ((static_cast<uint32_t>(m_photoType) & kPhotoTypeBits) << kPhotoTypeShift));
    LogTrace(u"PhotoType changed : %d ", m_photoType);
    m_pIdentoManager->SaveAvatarInfo(&record);
}

void CChangeAvatarPanelUIController::ShowMessage(uint32_t stringId, uint32_t kind) {
    std::u16string text(kMessageUnits, u'\0');
    // The result of LoadResString is taken as the text's length, so the buffer shrinks from 260
    // units to what was loaded; a negative result becomes an empty text.
    text.resize(static_cast<size_t>(std::max(LoadResString(text.data(), stringId, kMessageUnits), 0)));
    (void)ShowMessageBox(text.c_str(), m_rootView.get(), 0, kind, 0, nullptr, 0);
}

void CChangeAvatarPanelUIController::CloseWindow() {
    if (!m_rootView) return;
    // Held here: closing reports to the owner, which may drop the panel and so the view.
    const boost::shared_ptr<KIV::IRootView> view = m_rootView;
    (void)view->CloseView(kCloseCode);
}

void CChangeAvatarPanelUIController::RunCommand(const char16_t* command) {
    // Without an executor the click has no effect.
    if (auto* executor = GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId))
        (void)executor->Execute(command, 1, 0, 0);
}
