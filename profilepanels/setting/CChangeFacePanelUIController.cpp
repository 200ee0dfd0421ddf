/*
 * Lets the player choose a new face from the system, own-picture or VIP tab and saves it through
 * the own-player manager. ShowPanel builds the window once and requests the face lists;
 * OnFaceListsReady replaces the loading page with the selected tab's page, and other pages are
 * built on their first visit. A click on a face, a history picture or a radio updates m_state and
 * the preview and enables Apply. Apply and OK go through the VIP and idle checks to ApplyFace,
 * which sends only what differs from the manager's values. The owner may drop the panel during
 * CloseWindow, so no member may be used after it.
 */
#include "profilepanels/setting/CChangeFacePanelUIController.h"

#include <algorithm>

#include "core/files/HostPath.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "ownplayer/interfaces/IVipInfoHelper.h"
#include "ownplayer/records/ChangeAvatarInfo.h"
#include "ownplayer/records/IdentoBriefInfo.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/IFaceImageList.h"
#include "platform/sdk/IHotKeyManager.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/user32/Windows.h"

namespace {

// Buffer sizes in char16_t units, not in bytes.
constexpr size_t kPathUnits = 260;
constexpr size_t kAddressUnits = 1024;
constexpr uint32_t kCaptionUnits = 128;
constexpr int32_t kShowCommand = 5;
constexpr int32_t kCloseCode = 8;
constexpr int32_t kAttachPage = 1;
constexpr int32_t kSubViewFlags = 1;
constexpr uint32_t kWarningKind = 2;
constexpr uint32_t kBusyKind = 5;
constexpr int32_t kAvatarShowOption = 0;  // as the picture-setting panels show it

// The face word carries the face type in bits 28-29.
constexpr uint32_t kFaceTypeShift = 28;
// Two bits, so the type is masked before the shift: type 1 becomes 0x10000000 and type 2 becomes
// 0x20000000.
constexpr uint32_t kFaceTypeBits = 0x3;
constexpr uint32_t kTripledFaceIds = 3000;

// The current face id in the own base block.
using BaseBlockFaceId = RecordField<uint16_t, 8>;

// The VIP icon of tab 2 and the VIP box's layout, below the hall folder.
constexpr const char16_t* kVipTabIcon = u"Res\\Common\\icon\\newquellisvip_16.png";
constexpr const char16_t* kVipBoxLayout = u"UI\\VipMsgBox.kiv";
// The values the face picker hands the VIP box after its texts.
constexpr int32_t kVipBoxKind = 2;
// Copied one by one into VipMsgBoxSetup::settings, so their order counts and that array must have
// room for three.
constexpr int32_t kVipBoxSettings[3] = {0, 1, 0};
constexpr int32_t kVipBoxModal = 1;

constexpr const char16_t* kChangePhotoCommand = u"lumora://selfsetting:2";
constexpr const char16_t* kVideoCertifyCommand = u"lumora://selfsetting:3";

}  // namespace

// The members undo themselves in declaration order reversed; Uninitialize has done the steps
// whose order matters.
CChangeFacePanelUIController::~CChangeFacePanelUIController() = default;

// --- Interface -------------------------------------------------------------------------------------

bool CChangeFacePanelUIController::Initialize() {
    // Without the manager this ends at once with false, before the hall's hide and show events are
    // subscribed. The manager has to be set before CurrentFaceId is called, since that reads the
    // own base block through it.
    m_pIdentoManager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    if (!m_pIdentoManager) return false;
    (void)m_identoEvents.Observe(m_pIdentoManager);
    m_state.faceType = m_pIdentoManager->GetFaceType();
    // Without the face image list the stored id cannot be translated, and m_state.faceId keeps its
    // initial value.
    if (GetGlobalObject<IFaceImageList>(kFaceImageListGlobalId)) m_state.faceId = CurrentFaceId();
    return m_visible.Subscribe(HostContext(), kVisibleControllerEventId, 0);
}

// Manager events go first, so that no save result arrives at a half-dismantled panel. Clearing the
// pointer then turns the methods that test it into no-ops.
void CChangeFacePanelUIController::Uninitialize() {
    m_identoEvents.Reset();
    m_pIdentoManager = nullptr;
    // The picture views sit in windows of this panel's containers, so they go before the window is
    // destroyed.
    m_photoView.Reset();
    m_videoView.Reset();
    // Everything that touches the window's controls comes off while the window still holds them:
    // the control sinks, the grids (detached from their lists), the history images.
    m_controlSinks.Reset();
    m_lists.Teardown();
    m_preview.Teardown();
    m_vipBoxEvents.Reset();
    m_vipBox.Reset();
    // Taken off before DestroyView, so that nothing the window reports while being destroyed can
    // reach OnWindowClosed and tell the owner of a close.
    m_rootEvents.Reset();
    if (m_rootView) m_rootView->DestroyView();
    // Pages and controls are kept as plain pointers into the view. They are forgotten before the
    // view is released, so none can dangle.
    m_pages.clear();
    m_c = Controls();
    m_rootView.reset();
    // This sink is registered directly with the provider and has no member that undoes it, so it
    // is removed by hand. Image provider and face provider are looked up again, and either may be
    // missing by now.
    if (auto* images = GetGlobalObject<IPredefinedImageProvider>(kPredefinedImageProviderGlobalId)) {
        if (IPredefinedFaceProvider* faces = images->GetFaceProvider(0)) faces->RemoveEventSink(&m_providerSink);
    }
    m_visible.Reset();
}

// The first call builds the window; later calls only show it and bring it to the front. After a
// failed load m_rootView is still empty, so the next call tries again.
void CChangeFacePanelUIController::ShowPanel() {
    LogTrace(u"Begin Load RootView");
    if (!m_rootView) {
        if (!LoadWindow()) return;
        BuildButtons();
        BuildTabs();
        // Stays null when the layout has no page body. BuildPage and OnFaceListsReady then do
        // nothing, and the window opens without pages.
        m_c.pages = nullptr;
        if (KIV::IControl* body = m_rootView->FindControl(u"TabBody_FaceList"))
            m_c.pages = body->GetInterface<KIV::IPageHost>();
        // The page host must be known before this request, because a reply that comes during the
        // call already builds a page. ShowLoadingPage runs afterwards for the same reason: it sees
        // that page and leaves it alone.
        RequestFaceLists();
        m_preview.Update();
        m_preview.RefreshHistory();
        ShowLoadingPage();
        // Nothing has been chosen yet; MarkChanged turns the button on.
        EnableApply(false);
        m_rootView->UpdateLayout();
    }
    m_rootView->ShowView(kShowCommand);
    m_rootView->BringToFront();
}

// Ids up to and including 3000 are tripled: 100 becomes 300 and 3000 becomes 9000, while 3001
// stays 3001. A negative id turns into a huge unsigned number and so comes back unchanged.
uint32_t CChangeFacePanelUIController::GetRealFaceId(int32_t faceId) {
    const uint32_t id = static_cast<uint32_t>(faceId);
    return id <= kTripledFaceIds ? id * 3 : id;
}

// Null until the page under this key has been built.
KIV::IControl* CChangeFacePanelUIController::PageForTesting(uint32_t key) const {
    auto it = m_pages.find(key);
    return it == m_pages.end() ? nullptr : it->second.page;
}

// --- Building the window -------------------------------------------------------------------------------

std::u16string CChangeFacePanelUIController::LayoutPath() const { return files::MakeHostPath(kLayout); }

// A false result leaves m_rootView empty, which ShowPanel relies on for a later attempt.
bool CChangeFacePanelUIController::LoadWindow() {
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    if (!loader) return false;
    m_rootView = loader->LoadRootView(LayoutPath().c_str(), nullptr, 0, 1);
    if (!m_rootView) {
        LogTrace(u"Load RootView Failed!");
        return false;
    }
    (void)m_rootView->CreateViewWindow(nullptr);
    (void)m_rootEvents.Observe(m_rootView.get());
    return true;
}

// The pointers are kept because OnButtonClick tells the buttons apart by comparing them. A button
// the layout lacks stays null and never matches, as null clicks are turned away first.
void CChangeFacePanelUIController::BuildButtons() {
    m_c.apply = m_rootView->FindControl(u"TextBtn_Apply");
    m_c.cancel = m_rootView->FindControl(u"TextBtn_Cancel");
    m_c.ok = m_rootView->FindControl(u"TextBtn_OK");
    for (KIV::IControl* button : {m_c.apply, m_c.cancel, m_c.ok})
        (void)m_controlSinks.AddWeak(button, m_buttonSink.WeakRef());
}

void CChangeFacePanelUIController::BuildTabs() {
    KIV::IControl* control = m_rootView->FindControl(u"Tab_FaceType");
    m_c.tab = control ? control->GetInterface<KIV::IKivTab>() : nullptr;
    if (!m_c.tab) return;
    // -1 means no icon. It stays so when the loader offers no image lists or the file does not
    // load, and the VIP tab then shows its text alone.
    int32_t vipIcon = -1;
    // The cast gives null both for a missing loader and for one that does not make image lists, so
    // one test covers the two cases.
    auto* source = dynamic_cast<KIV::IImageListSource*>(GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId));
    if (boost::shared_ptr<KIV::IImageList> images = source ? source->CreateImageList() : nullptr) {
        vipIcon = images->LoadImageFile(files::MakeHostPath(kVipTabIcon).c_str());
        if (vipIcon != -1) m_c.tab->SetImageList(images);
    }
    const struct {
        int32_t id;
        uint32_t caption;
        int32_t image;
    } items[] = {{0, kTextSystemTab, -1}, {1, kTextOwnFaceTab, -1}, {2, kTextVipTab, vipIcon}};
    // The order matters: OnTabChange takes the tab index as the page key. Item 0 is selected
    // before the tab sink is attached, so this first selection does not reach OnTabChange and
    // builds no page ahead of the face lists.
    for (const auto& item : items)
        (void)m_c.tab->InsertItem(-1, item.id, Text(item.caption, kCaptionUnits).c_str(), item.image, 0, -1, 1);
    (void)m_c.tab->SelectItem(0);
    (void)m_controlSinks.AddWeak(control, m_tabSink.WeakRef());
}

// Without a provider only the log tells of it. The window still opens and keeps its loading page,
// since OnFaceListsReady alone removes that.
void CChangeFacePanelUIController::RequestFaceLists() {
    if (IPredefinedFaceProvider* faces = FetchFaceProvider(m_port))
        faces->RequestFaceLists();
    else
        LogTrace(u"face globalinterface get NULL, change face panel error!");
}

void CChangeFacePanelUIController::ShowLoadingPage() {
    // A page that exists already means the lists arrived during the request, and a loading page
    // would cover a finished one.
    if (!m_pages.empty()) {
        m_loadingPageShown = false;
        return;
    }
    if (BuildPage(kLoadingPage, u"Controll_LoadingPage", false)) m_loadingPageShown = true;
}

// A new page of the host with the sub-view loaded into it, kept under key and selected; nothing
// is left behind when a step fails.
CChangeFacePanelUIController::Page* CChangeFacePanelUIController::BuildPage(uint32_t key, const char16_t* subView,
                                                                            bool attach) {
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    // Page host, loader and window are all needed; callers take the null result as "no page" and
    // go on.
    if (!m_c.pages || !loader || !m_rootView) return nullptr;
    KIV::IControl* page = m_c.pages->CreatePage();
    if (!page) return nullptr;
    boost::shared_ptr<KIV::IControl> view;
    // The steps run from left to right and stop at the first failure, and attaching is tried only
    // when asked for. LoadSubView must both answer 1 and deliver a view. After a failure the new
    // page is taken out again, so m_pages never names a half-built one.
    if (loader->LoadSubView(LayoutPath().c_str(), m_rootView->GetRootControl(), view, kSubViewFlags, subView, u"") !=
            1 ||
        !view || m_c.pages->LoadViewIntoPage(page, view) != 1 ||
        (attach && m_c.pages->AttachPage(page, kAttachPage) != 1)) {
        (void)m_c.pages->RemovePage(page);
        return nullptr;
    }
    // An entry already stored under the key would be overwritten and its page left behind in the
    // host, so callers first make sure that the key is free.
    Page& stored = m_pages[key];
    stored = Page{page, view.get()};
    (void)m_c.pages->SelectPage(page);
    return &stored;
}

// An unknown key is no error: OnFaceListsReady calls this even when no loading page was made. The
// host lets go of the page before the entry with its pointer is erased.
void CChangeFacePanelUIController::RemovePage(uint32_t key) {
    auto it = m_pages.find(key);
    if (it == m_pages.end()) return;
    if (m_c.pages) (void)m_c.pages->RemovePage(it->second.page);
    m_pages.erase(it);
}

// The system and VIP tabs differ only in their sub-view and in the key passed to the list builder.
// An unknown key builds nothing.
void CChangeFacePanelUIController::BuildTabPage(uint32_t key) {
    if (key == kSystemTab || key == kVipTab) {
        if (Page* page = BuildPage(key, key == kSystemTab ? u"Controll_SysFace" : u"Controll_VipFace", true))
            m_lists.BuildListPage(static_cast<int32_t>(key), page->view);
    } else if (key == kOwnFaceTab) {
        if (Page* page = BuildPage(key, u"Controll_CustomFace", true)) BuildOwnFacePage(*page);
    }
}

// Runs once per window. On later visits OnTabChange refreshes only the radios, so pictures, links
// and placeholders stay as they were decided here.
void CChangeFacePanelUIController::BuildOwnFacePage(const Page& page) {
    if (!m_pIdentoManager) return;
    const bool hasPhoto = m_pIdentoManager->HasPhoto();
    const bool certified = m_pIdentoManager->IsCertified();
    const auto find = [&](const char16_t* name) { return page.view->FindChild(name); };
    // Show(0) reveals a control; its argument does not mean "hidden". The view object is made at
    // most once and kept in the holder, then placed in the container's window before it is told
    // which picture to show. A missing container or a failed creation just leaves that picture
    // out.
    const auto showPicture = [&](bool shown, const char16_t* container, HostObject<IAvatarShowView>& holder,
                                 int32_t kind) {
        KIV::IControl* box = shown ? find(container) : nullptr;
        if (!box) return;
        box->Show(0);
        if (!holder) {
            IAvatarShowView* view = nullptr;
            if (!CreateModuleObject(kAvatarShowViewModule, kAvatarShowViewClassId, view)) return;
            holder.Reset(HostContext(), view);
        }
        (void)holder->SetParentWindow(box->GetHWND());
        (void)holder->ShowPicture(0, 0, kind, kAvatarShowOption);
    };
    showPicture(hasPhoto, u"WndContainer_Photo", m_photoView, kAvatarShowKindPhoto);
    showPicture(certified, u"WndContainer_VideoCertify", m_videoView, kAvatarShowKindCertifiedPhoto);
    RefreshRadios(page);

    // The first member is a reference, so storing into link.kept fills the field of m_c itself.
    // With a photo but no certificate, ChangePhoto and HaveVideo appear and HavePhoto stays
    // hidden.
    const struct {
        KIV::IControl*& kept;
        const char16_t* name;
        bool shown;
    } links[] = {{m_c.changePhoto, u"HyperLink_ChangePhoto", hasPhoto},
                 {m_c.havePhoto, u"HyperLink_HavePhoto", !hasPhoto},
                 {m_c.haveVideo, u"HyperLink_HaveVideo", !certified}};
    for (const auto& link : links) {
        // A link that is already kept has its sink; going on would attach a second one and run the
        // command twice per click.
        if (link.kept) continue;
        link.kept = find(link.name);
        if (!link.kept) continue;
        (void)m_controlSinks.AddWeak(link.kept, m_linkSink.WeakRef());
        if (link.shown) link.kept->Show(0);
    }
    if (!hasPhoto) {
        // 1 is male and 2 is female. With another value no placeholder name is picked and the
        // place stays empty.
        const int32_t gender = m_pIdentoManager->GetSex();
        const char16_t* placeholder = gender == 1   ? u"Image_DefaultPhotoM"
                                      : gender == 2 ? u"Image_DefaultPhotoF"
                                                    : nullptr;
        if (KIV::IControl* image = placeholder ? find(placeholder) : nullptr) image->Show(0);
    }
    if (!certified)
        if (KIV::IControl* image = find(u"Image_DefaultVedio")) image->Show(0);
    // Which controls are visible has just changed, so the page is laid out afresh.
    page.view->Relayout();
}

// Looking up a radio and attaching the sink happens once, while the enabled state and the check
// mark are set on each call. With face type 0, a listed face, neither radio is checked.
void CChangeFacePanelUIController::RefreshRadios(const Page& page) {
    if (!m_pIdentoManager) return;
    const struct {
        KIV::IControl*& kept;
        const char16_t* name;
        bool enabled;
        int32_t faceType;
    } radios[] = {{m_c.photoRadio, u"RadioBtn_Photo", m_pIdentoManager->HasPhoto(), 1},
                  {m_c.videoRadio, u"RadioBtn_Video", m_pIdentoManager->IsCertified(), 2}};
    for (const auto& radio : radios) {
        if (!radio.kept) {
            radio.kept = page.view->FindChild(radio.name);
            if (!radio.kept) continue;
            (void)m_controlSinks.AddWeak(radio.kept, m_radioSink.WeakRef());
        }
        radio.kept->Enable(radio.enabled ? 1 : 0);
        radio.kept->SetCheck(m_state.faceType == radio.faceType ? 1 : 0);
    }
}

// --- Events ----------------------------------------------------------------------------------------------

void CChangeFacePanelUIController::OnTabChange(int32_t index) {
    // A negative index means that no tab is selected; cast to unsigned it would become a huge page
    // key.
    if (index < 0) return;
    const uint32_t key = static_cast<uint32_t>(index);
    auto it = m_pages.find(key);
    if (it == m_pages.end()) return BuildTabPage(key);
    if (m_c.pages) (void)m_c.pages->SelectPage(it->second.page);
    // Since the last visit a face from a list may have been chosen, which sets the type back to 0,
    // so the check marks have to be brought up to date.
    if (key == kOwnFaceTab) RefreshRadios(it->second);
}

void CChangeFacePanelUIController::OnFaceListsReady(PredefinedFaceIdArray gameIds, int32_t gameCount,
                                                    PredefinedFaceIdArray recommendedIds, int32_t recommendedCount,
                                                    PredefinedFaceIdArray dynamicIds, int32_t dynamicCount,
                                                    PredefinedFaceIdArray classicIds, int32_t classicCount,
                                                    int32_t error) {
    // When Fill reports false the page shown stays as it is, the loading page included.
    if (!m_lists.Fill(gameIds, gameCount, recommendedIds, recommendedCount, dynamicIds, dynamicCount, classicIds,
                      classicCount, error))
        return;
    if (!m_c.tab || !m_c.pages) return;
    RemovePage(kLoadingPage);
    m_loadingPageShown = false;
    const int32_t selected = m_c.tab->GetCurSel();
    // The own-picture tab does not depend on the lists, so it is left as it is. The system and VIP
    // pages are selected, or built if no earlier visit has made them.
    if (selected != static_cast<int32_t>(kSystemTab) && selected != static_cast<int32_t>(kVipTab)) return;
    auto it = m_pages.find(static_cast<uint32_t>(selected));
    if (it == m_pages.end())
        BuildTabPage(static_cast<uint32_t>(selected));
    else
        (void)m_c.pages->SelectPage(it->second.page);
}

// An empty result means that the click chose nothing; the state and Apply then stay untouched. The
// history pictures work the same way.
void CChangeFacePanelUIController::OnFaceClicked(IFaceViewUIController* view, int32_t failed, int32_t index) {
    if (std::optional<FaceChoice> choice = m_lists.OnFaceClicked(view, failed, index)) ApplyChoice(*choice);
}

void CChangeFacePanelUIController::OnHistoryClick(KIV::IControl* control) {
    if (std::optional<FaceChoice> choice = m_preview.OnHistoryClick(control)) ApplyChoice(*choice);
}

// Choosing a listed face gives up the photo, hence type 0. The kind is kept for PassesVipCheck,
// where 2 asks for VIP. The state is complete before the preview is updated from it.
void CChangeFacePanelUIController::ApplyChoice(const FaceChoice& choice) {
    m_state.kind = choice.kind;
    m_state.faceType = 0;
    m_state.faceId = choice.faceId;
    m_preview.Update();
    MarkChanged();
}

void CChangeFacePanelUIController::OnRadioClick(KIV::IControl* control) {
    if (!control) return;
    // A click that leaves the radio unchecked is no choice and changes nothing.
    if (control == m_c.photoRadio && control->GetCheck())
        m_state.faceType = 1;
    else if (control == m_c.videoRadio && control->GetCheck())
        m_state.faceType = 2;
    else
        return;
    // Replaces the kind of a VIP face chosen earlier; otherwise saving the player's own photo
    // would still ask for VIP.
    m_state.kind = 1;
    // The id goes back to the current face before the preview shows it, so that the preview's
    // fall-back picture is the player's own face and not a face chosen earlier.
    m_state.faceId = CurrentFaceId();
    m_preview.Update();
    MarkChanged();
}

void CChangeFacePanelUIController::OnButtonClick(KIV::IControl* control) {
    if (!control) return;
    if (control == m_c.cancel) {
        m_preview.ClearPictures();
        CloseWindow();  // the panel may be gone now
    } else if (control == m_c.apply) {
        // The VIP check comes before the idle check, so a player without VIP gets the VIP box and
        // not the message about a running operation.
        if (!PassesVipCheck()) return;
        if (IsIdle()) {
            ApplyFace();
            // Goes off even when ApplyFace found nothing to send. A new choice turns it on again,
            // and so does a failed result.
            EnableApply(false);
        } else {
            ShowMessage(kTextNotIdle, kWarningKind);
        }
    } else if (control == m_c.ok) {
        // Without a choice OK skips both checks and just closes. Apply does not clear this flag,
        // so OK after Apply checks again, but ApplyFace sends nothing once the manager already
        // holds the chosen face.
        if (m_state.changed) {
            if (!PassesVipCheck()) return;
            if (!IsIdle()) return ShowMessage(kTextNotIdle, kWarningKind);
            ApplyFace();
        }
        m_preview.ClearPictures();
        CloseWindow();  // the panel may be gone now
    }
}

void CChangeFacePanelUIController::OnLinkClick(KIV::IControl* control) {
    if (!control) return;
    // GetName may give null, from which a string must not be built; an empty name matches no link.
    const std::u16string name = control->GetName() ? control->GetName() : u"";
    if (name == u"HyperLink_ChangePhoto" || name == u"HyperLink_HavePhoto") {
        RunCommand(kChangePhotoCommand);
    } else if (name == u"HyperLink_HaveVideo") {
        RunCommand(kVideoCertifyCommand);
    } else if (name == u"HyperLink_VipAD") {
        // The address for this link comes from the VIP helper, which also runs it. Without a
        // manager, a helper or an address the click does nothing.
        ISelfVipInfoHelper* vip = m_pIdentoManager ? m_pIdentoManager->GetSelfVipInfoHelper() : nullptr;
        if (!vip) return;
        if (const char16_t* link = vip->GetNewPayURL(kVipAdReferCode, nullptr)) (void)vip->ExecuteCommand(link);
    }
}

void CChangeFacePanelUIController::OnSaveResult(uint32_t result, uint32_t flags) {
    LogTrace(u"ChangeAvatar Result = %d, Flag = %d ", result, flags);
    // After success Apply stays as it is, normally off since the click. The window test covers
    // results that arrive before the first ShowPanel.
    if (!m_rootView || result == 0) return;
    // ApplyFace sets this bit in every save it sends, also when only the id differs, so a failure
    // without it belongs to another panel. That failure shows no message here but still enables
    // Apply.
    if (flags & ChangeAvatarInfo::kModifyFaceType) {
        if (result == kChangeResultBusy)
            ShowMessage(kTextSaveBusy, kBusyKind);
        else
            ShowMessage(kTextSaveFailed, kWarningKind);
    }
    EnableApply(true);
}

void CChangeFacePanelUIController::OnHistoryChanged(uint32_t result) {
    if (result != 0) return;
    LogTrace(u"History Face changed, update History Face Show!");
    m_preview.RefreshHistory();
}

// Hall events can arrive from Initialize on, before any window exists.
void CChangeFacePanelUIController::OnHallHide() {
    if (m_rootView) m_rootView->HideView();
}

void CChangeFacePanelUIController::OnHallShow() {
    if (m_rootView) m_rootView->ShowView(kShowCommand);
}

void CChangeFacePanelUIController::OnWindowClosed() {
    // The owner drops the panel inside this call; nothing of it may be touched afterwards.
    FireEvent(&IChangeFacePanelUIControllerEvent::OnPanelClosed);
}

// --- The choice and the save --------------------------------------------------------------------------------

void CChangeFacePanelUIController::MarkChanged() {
    // Set even when the same face is picked again. The comparison with the saved face is left to
    // ApplyFace.
    m_state.changed = true;
    EnableApply(true);
}

void CChangeFacePanelUIController::EnableApply(bool enabled) {
    // There is no button before the window is built, after Uninitialize, or when the layout lacks
    // it.
    if (m_c.apply) m_c.apply->Enable(enabled ? 1 : 0);
}

bool CChangeFacePanelUIController::PassesVipCheck() {
    // Only kind 2 needs VIP. Without the manager the check passes, which does no harm because
    // ApplyFace then sends nothing.
    if (m_state.kind != 2 || !m_pIdentoManager || m_pIdentoManager->IsLumoraSuperPlayer()) return true;
    ShowVipRequiredBox();
    return false;
}

// The manager's idle flag: 1 while no profile operation runs.
bool CChangeFacePanelUIController::IsIdle() const { return m_pIdentoManager && m_pIdentoManager->GetBusyCount() == 1; }

// The provider id of the face in the own base block; -1 without the face image list.
int32_t CChangeFacePanelUIController::CurrentFaceId() const {
    // GetFaceImage turns the id stored in the profile into the provider's numbering, which
    // m_state.faceId uses; the raw stored id must not be compared with it.
    auto* faces = GetGlobalObject<IFaceImageList>(kFaceImageListGlobalId);
    if (!faces || !m_pIdentoManager) return -1;
    IdentoBriefInfo block;
    m_pIdentoManager->GetBaseBlock128(block.data());
    return static_cast<int32_t>(faces->GetFaceImage(block.Get<BaseBlockFaceId>()));
}

void CChangeFacePanelUIController::ApplyFace() {
    if (!m_pIdentoManager) return;
    ChangeAvatarInfo record;
    // Only an arrived profile counts: 0 is still pending, -1 a failed request.
    const AvatarProfileInfo* profile = nullptr;
    if (m_pIdentoManager->GetAvatarProfile(&profile) != 1) return;
    // Type and id are read afresh, so the comparison is with what holds now and not with what held
    // when the panel opened.
    const int32_t currentType = m_pIdentoManager->GetFaceType();
    auto* faces = GetGlobalObject<IFaceImageList>(kFaceImageListGlobalId);
    // Without the image list this is -1, and a chosen id other than -1 then counts as changed.
    const int32_t currentId =
        faces ? static_cast<int32_t>(faces->GetFaceImage(static_cast<uint16_t>(m_pIdentoManager->GetFaceId()))) : -1;
    uint32_t mask = 0;
    // A new id always sends the type along. Going from face 40 to face 57 with type 0 sets both
    // mask bits and a face word of 0; choosing the photo with the id unchanged sets only the type
    // bit, with 0x10000000 in the face word.
    if (m_state.faceType != currentType || m_state.faceId != currentId) {
        mask |= ChangeAvatarInfo::kModifyFaceType;
        record.Set<ChangeAvatarInfo::FaceWord>((static_cast<uint32_t>(m_state.faceType) & kFaceTypeBits)
                                               << kFaceTypeShift);
        LogTrace(u"FaceType changed : %d ", m_state.faceType);
    }
    if (m_state.faceId != currentId) {
        mask |= ChangeAvatarInfo::kModifyFaceId;
        // The record takes the converted id, so a chosen 57 is sent as 171, while the comparisons
        // above use the unconverted one.
        record.Set<ChangeAvatarInfo::RealFaceId>(GetRealFaceId(m_state.faceId));
        LogTrace(u"FaceID Changed : %d RealFaceID", m_state.faceId);
    }
    // With nothing to change the manager is not called at all, so no save starts and no result
    // follows.
    if (mask == 0) return;
    record.Set<ChangeAvatarInfo::ModifyMask>(mask);
    m_pIdentoManager->SaveAvatarInfo(&record);
}

void CChangeFacePanelUIController::ShowMessage(uint32_t stringId, uint32_t kind) {
    (void)ShowMessageBox(Text(stringId, 260).c_str(), m_rootView.get(), 0, kind, 0, nullptr, 0);
}

// There may be no window at all; then no close is reported either.
void CChangeFacePanelUIController::CloseWindow() {
    if (!m_rootView) return;
    // Held here: closing reports to the owner, which may drop the panel and so the view.
    const boost::shared_ptr<KIV::IRootView> view = m_rootView;
    (void)view->CloseView(kCloseCode);
}

void CChangeFacePanelUIController::RunCommand(const char16_t* command) {
    // Without an executor the command is dropped without a message.
    if (auto* executor = GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId))
        (void)executor->Execute(command, 1, 0, 0);
}

// --- The VIP prompt -----------------------------------------------------------------------------------------

// The portal host of the default is the hall's VIP portal setting, as the VIP links use it.
std::u16string CChangeFacePanelUIController::FaceVipAddress() const {
    auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId);
    // Filled with zeros, so without a store the length below is 0 and the default host is used.
    std::u16string host(kPathUnits, u'\0');
    if (store)
        (void)store->GetStringDefault(kVipLinkSection, kVipPortalHostKey, host.data(), kPathUnits,
                                      kDefaultVipPortalHost);
    // Cut at the terminator; otherwise the unused zeros of the buffer would end up in the middle
    // of the address put together below.
    host.resize(std::char_traits<char16_t>::length(host.c_str()));
    if (host.empty()) host = kDefaultVipPortalHost;
    // Only the host can be set separately here. An address found in the store under the face VIP
    // key replaces this whole string, not just a part of it.
    const std::u16string fallback = u"https://" + host + kFaceVipPage + kFaceVipClickTag;
    if (!store) return fallback;
    std::u16string address(kAddressUnits, u'\0');
    (void)store->GetStringDefault(kFaceSystemSection, kFaceVipUrlKey, address.data(), kAddressUnits, fallback.c_str());
    // The forced zero bounds the length search, so an address that fills the buffer is cut to 1023
    // units.
    address[kAddressUnits - 1] = 0;
    address.resize(std::char_traits<char16_t>::length(address.c_str()));
    return address;
}

void CChangeFacePanelUIController::ShowVipRequiredBox() {
    // Without a window or the configuration store no box appears, but PassesVipCheck has still
    // refused the save.
    if (!m_rootView || !GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId)) return;
    ISelfVipInfoHelper* vip = m_pIdentoManager ? m_pIdentoManager->GetSelfVipInfoHelper() : nullptr;
    const char16_t* payLink = vip ? vip->GetNewPayURL(kVipPromptReferCode, nullptr) : nullptr;
    VipMsgBoxSetup setup;
    setup.layoutLoader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    setup.hotKeys = GetGlobalObject<IHotKeyManager>(kHotKeyManagerGlobalId);
    setup.executor = GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId);
    setup.layoutPath = files::MakeHostPath(kVipBoxLayout);
    // The box gets this window as its parent, the same one that is disabled while the box is open.
    setup.parent = m_rootView->GetHWND();
    setup.title = Text(kTextVipTitle, kCaptionUnits);
    setup.message = Text(kTextVipMessage, kCaptionUnits);
    setup.linkAddress = FaceVipAddress();
    setup.firstButton = Text(kTextVipFirstButton, kCaptionUnits);
    setup.secondButton = Text(kTextVipSecondButton, kCaptionUnits);
    setup.kind = kVipBoxKind;
    std::copy(std::begin(kVipBoxSettings), std::end(kVipBoxSettings), setup.settings);
    // The link can be null when there is no helper or it has none to give; the setup then keeps
    // its initial value.
    if (payLink) setup.payLink = payLink;
    // Made only when none is held. OnVipBoxClosed gives the box up, so the next prompt normally
    // creates a new one and observes it afresh.
    if (!m_vipBox) {
        IVipMsgBox* box = nullptr;
        if (!CreateModuleObject(kVipMsgBoxModule, kVipMsgBoxClassId, box)) return;
        m_vipBox.Reset(HostContext(), box);
        (void)m_vipBoxEvents.Observe(box);
    }
    (void)m_vipBox->Setup(setup);
    // Disabled before the show: a modal box returns only once it has closed, and its closing
    // enables the window again.
    (void)win::EnableWindow(m_rootView->GetHWND(), 0);
    (void)m_vipBox->Show(kVipBoxModal);
}

void CChangeFacePanelUIController::OnVipBoxClosed(IVipMsgBox* box) {
    // Only the box held now counts, which also turns away a second close event once the box has
    // been detached.
    if (!box || box != m_vipBox.get()) return;
    // Undoes the disabling in ShowVipRequiredBox; without it the panel would take no more input
    // after the box has closed.
    if (m_rootView) (void)win::EnableWindow(m_rootView->GetHWND(), 1);
    m_vipBoxEvents.Reset();
    // Still inside the box's own event: it goes once that has returned.
    (void)ReleaseObject(m_vipBox.Detach(), 1);
}

// --- Small helpers ------------------------------------------------------------------------------------------

std::u16string CChangeFacePanelUIController::Text(uint32_t stringId, uint32_t units) {
    std::u16string buffer(units, u'\0');
    // A missing string gives 0 and so an empty text. A negative length is raised to 0 first,
    // because as a size_t it would be enormous and resize would throw.
    const int32_t length = LoadResString(buffer.data(), stringId, units);
    buffer.resize(static_cast<size_t>(std::max(length, 0)));
    return buffer;
}

// --- The port -----------------------------------------------------------------------------------------------

boost::shared_ptr<IFaceViewUIController> CChangeFacePanelUIController::Port::CreateFaceView() {
    // The port creates objects through the panel, so its users need no access to the panel itself.
    return m_owner.CreateSharedObject<IFaceViewUIController>(kModuleName, kFaceViewUIControllerClassId);
}

// Gives null when the object cannot be created; no reference to the collector is kept here.
ICustomImageProviderCollector* CChangeFacePanelUIController::Port::CreateCollector() {
    ICustomImageProviderCollector* collector = nullptr;
    if (!m_owner.CreateModuleObject(kCustomImageCollectorModule, kCustomImageCollectorClassId, collector))
        return nullptr;
    return collector;
}
