/*
 * Builds and runs the social panel. Initialize creates a dialog, a frame in it and a body in the
 * frame, then adds the buttons, the multi-list and the companion objects; the first ShowPanel adds
 * the pages. What gets built is kept in m_held, where a member stays null if its step was not
 * reached, so the handlers test members before use. Events arrive through the sinks and end in
 * handlers here, which pass the work to a companion or the hall. m_closed tells a close by the
 * user from a hide by the hall, and m_lookState with m_headerFlag decides the ranking chooser's
 * look.
 */
#include "socialui/panel/CSNSMainUI.h"

#include <cstring>
#include <string>

#include "core/ui/HallUiSteps.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/user32/Windows.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/interfaces/RelationshipRecords.h"

namespace {

constexpr const char16_t* kSkinModule = u"Bantry.dll";
constexpr uint32_t kSocialStyleId = 3;
constexpr int32_t kShow = 5;
constexpr int32_t kHide = 0;
constexpr COLORREF kTransparent = 0xFF00FF;
constexpr uint32_t kImageKind = 0x11;
constexpr int32_t kStripStates = 7;

// The dialog and its frame.
constexpr uint32_t kDialogStyle = 0x02020000;
// The starting height of 431 lies between the track limits of 350 and 600 below, and the starting
// width of 260 is exactly the minimum.
constexpr RECT kDialogRect{0, 0, 260, 431};
constexpr uint32_t kDialogControlId = 1;
constexpr uint32_t kCaptionId = 38004;
constexpr const char16_t* kDialogIcon = u"ChannAdi\\AddinMgr\\Social.ico";
constexpr int32_t kMinTrack[] = {260, 350};
constexpr int32_t kMaxTrack[] = {300, 600};
constexpr uint32_t kChildStyle = 0x56000000;
constexpr uint32_t kControlStyle = 0x50000000;
constexpr uint32_t kImageButtonStyle = 0x5000000E;
constexpr RECT kNoRect{0, 0, 0, 0};
constexpr COLORREF kFrameColour = 0xFFFFFF;
constexpr int32_t kStretchLayout = 5;
constexpr int32_t kButtonLayout = 9;
constexpr const char16_t* kTopStrip[] = {u"SNS\\snsbgtl.bmp", u"SNS\\snsbgtm.bmp", u"SNS\\snsbgtr.bmp"};
constexpr const char16_t* kTelluFriendImage = u"SNS\\TelluFriendBtnBG.bmp";
constexpr const char16_t* kSettingImage = u"SNS\\SettingBtnBG.bmp";
constexpr int32_t kSettingPage = 7;

// The multi-list and its pages.
constexpr int32_t kListValue23 = 24;
constexpr int32_t kListValue27 = 0;
constexpr uint32_t kExtraPageCaptionId = 40961;
// A placeholder position 80 wide, used until the first header layout event places the chooser with
// kRankWidth and kRankHeight.
constexpr RECT kRankRect{100, 0, 180, 25};
constexpr int32_t kRankWidth = 91;
constexpr int32_t kRankHeight = 25;
constexpr int32_t kFriendsGroup = 1;

// The VIP bar.
constexpr RECT kVipBarRect{2, 322, 252, 352};
constexpr RECT kVipIconRect{0, 1, 16, 17};
constexpr RECT kVipTextRect{18, 2, 58, 22};
constexpr const char16_t* kVipIconImage = u"Common\\icon\\newquellisvip_16.bmp";
constexpr const char16_t* kRenewImage = u"idento\\icon\\xufeiquellis.bmp";
constexpr const char16_t* kOpenImage = u"idento\\icon\\kaitongquellis.bmp";
// A COLORREF holds blue, green, red from the high byte down, so this is blue 0xD2, green 0x68, red
// 0x0A. Link creation passes it three times, so the text keeps one colour in each of its states.
constexpr COLORREF kLinkColour = 0xD2680A;
constexpr const char16_t* kFriendRelationSection = u"FriendRelation";
constexpr const char16_t* kVipTextKey = u"VipTextForFriendPanel";
constexpr uint32_t kVipTextDefaultId = 589;
constexpr uint32_t kVipTextUnits = 256;
constexpr RECT kMeasureBox{0, 0, 500, 50};
constexpr int32_t kVipButtonGap = 16;
constexpr int32_t kVipButtonRight = 75;
constexpr int32_t kVipButtonHeight = 17;
constexpr int32_t kVipClickSource = 48;

// Broadcasts after which the lists redraw.
constexpr uint32_t kRedrawEvents[] = {24, 25};
// As the target group of a successful move, this value means that the playmate was removed.
constexpr uint16_t kRemovedGroup = 0xFFFF;

}  // namespace

CSNSMainUI::CSNSMainUI() { m_font = GetFont(); }

// Uninitialize may already have run by now. The second pass finds the icon null and the group
// already reset.
CSNSMainUI::~CSNSMainUI() { Uninitialize(); }

// --- Interface -------------------------------------------------------------------------------------

bool CSNSMainUI::Initialize(HWND parent, ISNSCrossQuery* crossQuery, ISNSTelluFriendProvider* friendProvider) {
    // The three pointers are borrowed and have to stay valid until Uninitialize. Without a cross
    // query there is no relationship manager either, and then no rank menu and no group pages are
    // made.
    m_crossQuery = crossQuery;
    m_relationships = crossQuery ? crossQuery->GetRelationshipManager() : nullptr;
    m_friendProvider = friendProvider;
    // The VIP bar is tried whatever BuildChain returned, and gives up by itself when there is no
    // body window. Parts built before a failure stay in m_held until Uninitialize.
    const bool built = BuildChain(parent);
    CreateVipBar();
    // Told of moves even when the panel could not be built.
    if (m_relationships) (void)m_held->relationshipEvents.Observe(m_relationships);
    if (!built) LogError(u"SNSMainUI::Initialize the panel could not be built");
    return built;
}

void CSNSMainUI::Uninitialize() {
    // The group goes first, while the borrowed pointers, the icon and the fonts are still valid:
    // its windows use the icon and the font, and its members may still need the objects they were
    // given. Clearing those first would leave live windows with dead handles.
    m_held.Reset();
    m_relationships = nullptr;
    m_crossQuery = nullptr;
    m_friendProvider = nullptr;
    m_viewsBuilt = false;
    // Back to the starting values, so that a late show event from the hall does not try to bring
    // up a dialog that is gone.
    m_closed = true;
    m_lookState = kNormal;
    m_headerFlag = -1;
    if (m_icon) (void)ReleaseIcon(m_icon);
    m_icon = nullptr;
    ReleaseFonts();
    m_font = nullptr;
}

// The argument is not read: a call with false shows the panel as well, and hiding is the job of
// ClosePanel.
void CSNSMainUI::ShowPanel(bool) {
    ISkinDlg* dialog = m_held->dialog.get();
    if (!dialog) return;
    dialog->ShowWindow(kShow);
    dialog->ShowDialog37();
    // Showing a minimised window does not bring it back to its normal size, so that takes a
    // restore of its own.
    if (win::IsIconic(dialog->GetHWND())) (void)win::ShowWindow(dialog->GetHWND(), win::SW_RESTORE);
    // From here on the hall's show and restore events may bring the panel up again.
    m_closed = false;
    if (m_crossQuery) (void)m_crossQuery->QueryAllOnlineStatus();
    // Built after the dialog is on screen and just once; later calls find m_viewsBuilt set.
    if (!m_viewsBuilt) BuildPages();
}

// m_closed is left alone here. When the hall hides its windows this runs through VisibleSink,
// m_closed stays false, and the next show event brings the panel back. A close by the user sets
// m_closed in OnQueryClose before coming here.
void CSNSMainUI::ClosePanel() {
    if (!m_held->dialog) return;
    // The picker, the tip and the card are separate from the dialog and have to be hidden one by
    // one, or they would stay on screen without it.
    if (m_held->picker) m_held->picker->HideDialog();
    m_held->dialog->ShowWindow(kHide);
    if (m_held->tips) m_held->tips->HideTips();
    if (m_held->pane) m_held->pane->HideBriefPanel();
}

ISkinButton* CSNSMainUI::StripButtonForTesting(uint32_t id) const {
    return id == kSettingButtonId ? m_held->settings.get() : id == kTelluFriendButtonId ? m_held->tellu.get() : nullptr;
}

IPlaymataListView* CSNSMainUI::ViewForTesting(size_t index) const {
    return index < m_held->views.size() ? m_held->views[index]->view.get() : nullptr;
}

// --- Building ----------------------------------------------------------------------------------------

bool CSNSMainUI::BuildChain(HWND parent) {
    // The steps run in a fixed order and the chain stops at the first failure, because later steps
    // use what earlier ones made: the strip buttons need the frame, the list needs the body, the
    // rank menu needs the list, and the companions need the dialog and the frame.
    if (!parent) return false;
    if (!m_held->visibility.Subscribe(HostContext(), kVisibleControllerEventId) ||
        !m_held->broadcast.Subscribe(HostContext(), kGlobalBroadcastId))
        return false;
    return CreateFrame() && CreateStripButtons() && CreateMultiList() && CreateRankMenu() && CreateCompanions(parent);
}

// Loads an image and enters it in the group's list, so that it is released together with the
// group. A failure is logged and gives null, which the callers accept: the button or strip is then
// made without that picture.
HBITMAP CSNSMainUI::Bitmap(const char16_t* path) {
    HBITMAP image = LoadSkinBitmap(path, kTransparent);
    if (!image) {
        LogError(u"Load image error, path:%s", path);
        return nullptr;
    }
    m_held->bitmaps.images.push_back(image);
    return image;
}

bool CSNSMainUI::CreateFrame() {
    ISkinDlg* dialog = nullptr;
    if (!CreateUIObject(kSkinModule, kSkinDlgClassId, dialog)) return false;
    // The holder takes the object before its window is created, so each early return below leaves
    // nothing unowned.
    m_held->dialog.Hold(HostContext(), dialog);
    // A missing style manager or a refused registration is logged and building goes on, since the
    // dialog can be used without the style.
    if (!GetGlobalObject<IUIStyleManager>(kUIStyleManagerId))
        LogError(u"Get GlobalInterface of UIStyleManager failed.");
    else if (!m_held->dialog.RegisterStyle(1, kSocialStyleId, 0))
        LogError(u"The object to register uistyle is null.");
    if (!dialog->CreateWindowEx(kDialogStyle, kDialogRect, nullptr, kDialogControlId)) {
        // Emptying the holder makes later checks of m_held->dialog fail, so ShowPanel and
        // ClosePanel do nothing instead of using an object without a window.
        m_held->dialog.Reset();
        return false;
    }
    HICON icon = nullptr;
    // The icon is loaded once and kept in m_icon for Uninitialize to release. Loading over an
    // existing handle would lose it.
    if (!m_icon && LoadIcon(kDialogIcon, 0, icon, 16, 16)) m_icon = icon;
    dialog->SetIcon(m_icon);
    dialog->SetFont(m_font);
    dialog->SetWindowText(framework_detail::ResourceText(kCaptionId).c_str());
    dialog->SetDialogValues26(1, 0);
    dialog->RefreshDialog32();
    dialog->SetMinTrackSize(kMinTrack[0], kMinTrack[1]);
    dialog->SetMaxTrackSize(kMaxTrack[0], kMaxTrack[1]);
    (void)m_held->dialog.Listen();

    // The frame is a child of the dialog and the body a child of the frame, so each window needs
    // the handle of the one before.
    ISkinWnd* frame = nullptr;
    if (!CreateUIObject(kSkinModule, kSkinWndClassId, frame)) return false;
    m_held->frame.Hold(HostContext(), frame);
    if (!frame->CreateWindowEx(kChildStyle, kNoRect, dialog->GetHWND(), 0)) return false;
    (void)m_held->frame.Listen();
    frame->SetBackgroundColour(kFrameColour);
    frame->SetAnchors(1, 28, 1, 15);
    frame->SetLayoutValue14(kStretchLayout);
    frame->SetThreePartBackground(Bitmap(kTopStrip[0]), Bitmap(kTopStrip[1]), Bitmap(kTopStrip[2]), kImageKind,
                                  kTransparent);

    ISkinWnd* body = nullptr;
    if (!CreateUIObject(kSkinModule, kSkinWndClassId, body)) return false;
    m_held->body.Hold(HostContext(), body);
    if (!body->CreateWindowEx(kChildStyle, kNoRect, frame->GetHWND(), 0)) return false;
    body->SetAnchors(0, 37, 0, 10);
    body->SetAnchorFlags(1, 1, 1, 0, 0);
    body->SetLayoutValue14(kStretchLayout);
    return true;
}

bool CSNSMainUI::MakeButton(StyledSkinControl<ISkinButton>& button, ISkinWindow* parent, uint32_t style, uint32_t id,
                            const RECT& rect, const char16_t* image, int32_t states) {
    // Shared by the strip and the VIP bar. The button is held first, then given its window, its
    // picture and its listener. It returns false if the parent, the object or the window is
    // missing; a missing picture does not make it fail.
    ISkinButton* made = nullptr;
    if (!parent || !CreateUIObject(kSkinModule, kSkinButtonClassId, made)) return false;
    button.Hold(HostContext(), made);
    if (!made->CreateWindowEx(style, rect, parent->GetHWND(), id)) {
        // An emptied holder reads as null, so OnClick cannot match a button that has no window.
        button.Reset();
        return false;
    }
    if (HBITMAP bitmap = Bitmap(image)) made->SetButtonImage(bitmap, kImageKind, states);
    (void)button.Listen();
    return true;
}

bool CSNSMainUI::CreateStripButtons() {
    ISkinWnd* frame = m_held->frame.get();
    // Both buttons start with an empty rectangle and get their place from the anchors set below.
    // Those calls use the buttons directly and therefore come after the check of both results.
    if (!MakeButton(m_held->tellu, frame, kControlStyle, kTelluFriendButtonId, kNoRect, kTelluFriendImage,
                    kStripStates) ||
        !MakeButton(m_held->settings, frame, kControlStyle, kSettingButtonId, kNoRect, kSettingImage, kStripStates))
        return false;
    m_held->tellu->SetAnchors(0, 0, 56, 0);
    m_held->settings->SetAnchors(0, 0, 1, 1);
    m_held->tellu->SetButtonValue14(kButtonLayout);
    m_held->settings->SetButtonValue14(kButtonLayout);
    return true;
}

bool CSNSMainUI::CreateMultiList() {
    ISkinMultiList* list = nullptr;
    if (!m_held->body || !CreateUIObject(kSkinModule, kSkinMultiListClassId, list)) return false;
    m_held->multiList.Hold(HostContext(), list);
    if (!list->CreateWindowEx(kChildStyle, kNoRect, m_held->body->GetHWND(), 0)) {
        // With the holder empty, the page and header code sees that there is no list and skips its
        // work.
        m_held->multiList.Reset();
        return false;
    }
    list->SetAnchors(1, 0, 1, 30);
    list->SetLayoutValue14(kStretchLayout);
    (void)m_held->multiList.Listen();
    if (!m_held->multiList.RegisterStyle(0, kSocialStyleId, 0)) LogError(u"The object to register uistyle is null.");
    list->SetListValue23(kListValue23);
    list->SetFont(m_font);
    list->SetListValue27(kListValue27);
    return true;
}

bool CSNSMainUI::CreateRankMenu() {
    // Returning true keeps the chain going. m_held->rank then stays null, which SetLook and
    // OnHeaderLayout allow for.
    if (!m_held->multiList || !m_relationships) return true;  // nothing to rank
    ISNSRankMenu* rank = nullptr;
    if (!CreateModuleObject(kModuleName, kSNSRankMenuClassId, rank)) return false;
    m_held->rank.Reset(HostContext(), rank);
    // The result is kept until the end, so the listener and the position are set even if it is
    // false.
    const bool made = rank->Initialize(m_held->multiList.get(), m_relationships);
    (void)m_held->rankEvents.Observe(rank);
    rank->SetRect(kRankRect.left, kRankRect.top, kRankRect.right, kRankRect.bottom);
    return made;
}

bool CSNSMainUI::CreateCompanions(HWND parent) {
    ISNSGameProxy* proxy = nullptr;
    // The proxy is held only after its Initialize has succeeded, because the holder calls
    // Uninitialize on whatever it holds; a failed one is released directly. It is made first, as
    // the card and the menu both receive it.
    if (!m_held->gameProxy && CreateModuleObject(kModuleName, kSNSGameProxyClassId, proxy)) {
        if (proxy->Initialize(m_relationships))
            m_held->gameProxy.Reset(HostContext(), proxy);
        else
            (void)ReleaseObject(proxy);
    }
    if (!m_held->gameProxy) return false;

    IPlaymateInfoPanelDisplay* pane = nullptr;
    if (!CreateModuleObject(kModuleName, kPlaymateInfoPaneDisplayClassId, pane)) return false;
    // Unlike the proxy, the card is held before Initialize, so its Uninitialize also runs after a
    // failed start. It has to exist before the menu, which is given a pointer to it.
    m_held->pane.Reset(HostContext(), pane);
    if (!pane->Initialize(parent, m_held->dialog.get(), m_held->gameProxy.get())) return false;

    ISNSContextMenu* menu = nullptr;
    if (!CreateModuleObject(kModuleName, kSNSContextMenuClassId, menu)) return false;
    m_held->menu.Reset(HostContext(), menu);
    if (!menu->Initialize(m_held->frame->GetHWND(), m_crossQuery, m_held->gameProxy.get(), pane)) return false;

    // The game-list tip and the picker are extras: the panel works without them.
    ISNSGameListTips* tips = nullptr;
    // If the object cannot be created the step is passed over, but a created one that fails to
    // initialise ends the chain with false. The picker below is treated in the same way.
    if (CreateModuleObject(kModuleName, kSNSGameListTipsClassId, tips)) {
        m_held->tips.Reset(HostContext(), tips);
        (void)m_held->tipsEvents.Observe(tips);
        if (!tips->Initialize(m_held->dialog.get(), m_crossQuery)) return false;
    }
    ISNSTelluFriendsDlg* picker = nullptr;
    if (CreateModuleObject(kModuleName, kSNSTelluFriendsDlgClassId, picker)) {
        m_held->picker.Reset(HostContext(), picker);
        if (!picker->Initialize(m_held->dialog->GetHWND(), m_relationships, m_friendProvider)) return false;
    }
    return true;
}

void CSNSMainUI::CreateVipBar() {
    ISkinWnd* body = m_held->body.get();
    ISkinWnd* bar = nullptr;
    // This check lets Initialize call the function even after the chain has failed.
    if (!body || !CreateUIObject(kSkinModule, kSkinWndClassId, bar)) return;
    m_held->vipBar.Hold(HostContext(), bar);
    if (!bar->CreateWindowEx(kControlStyle, kVipBarRect, body->GetHWND(), 0)) return;
    bar->ShowWindow(kShow);

    if (MakeButton(m_held->vipIcon, bar, kImageButtonStyle, kVipIconId, kVipIconRect, kVipIconImage, 1))
        m_held->vipIcon->ShowWindow(kShow);

    ISkinHyperLink* link = nullptr;
    if (!CreateUIObject(kSkinModule, kSkinHyperLinkClassId, link)) return;
    m_held->vipText.Hold(HostContext(), link);
    if (!link->CreateWindowEx(kControlStyle, kVipTextRect, bar->GetHWND(), kVipTextId)) return;
    (void)m_held->vipText.Listen();
    link->SetLinkColours(kLinkColour, kLinkColour, kLinkColour);
    const std::u16string fallback = framework_detail::ResourceText(kVipTextDefaultId);
    std::u16string text = fallback;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId)) {
        // The buffer is one unit longer than the size passed on, and that last unit is set to zero
        // afterwards, so the text ends inside the buffer even if the store fills all 256 units.
        std::vector<char16_t> buffer(kVipTextUnits + 1, 0);
        (void)store->GetStringDefault(kFriendRelationSection, kVipTextKey, buffer.data(), kVipTextUnits,
                                      fallback.c_str());
        buffer.back() = 0;
        text = buffer.data();
    }
    link->SetWindowText(text.c_str());
    link->ShowWindow(kShow);

    // The button follows the text: its left edge 16 past the measured width.
    HFONT font = link->GetFont() ? link->GetFont() : m_font;
    // A text measured at 100 pixels puts the button from 116 to 175, which is 59 wide whatever the
    // text.
    const int32_t right = gdiplus::MeasureString(text.c_str(), font, kMeasureBox).width;
    auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    if (manager) (void)manager->GetSelfVipInfoHelper();  // makes the VIP helper the button asks
    // The picture is chosen once, when the bar is built. Without a manager the open picture is
    // used.
    const char16_t* image = manager && manager->IsLumoraSuperPlayer() ? kRenewImage : kOpenImage;
    if (MakeButton(m_held->vipButton, bar, kImageButtonStyle, kVipButtonId,
                   RECT{right + kVipButtonGap, 0, right + kVipButtonRight, kVipButtonHeight}, image, kStripStates))
        m_held->vipButton->ShowWindow(kShow);
}

void CSNSMainUI::BuildPages() {
    // Without a relationship manager the count is 0, the loop does nothing and just the extra page
    // is added.
    const int32_t count = m_relationships ? m_relationships->GetGroupCount() : 0;
    LogTrace(u"GetGroupCount: %d ", count);
    bool all = true;
    // The loop ends at the first view that fails. Views already made stay, and the extra page is
    // then left out.
    for (int32_t index = 0; index < count && all; ++index) all = CreateListView(index);
    if (all && m_held->multiList) {
        ISkinMultiList* list = m_held->multiList.get();
        // The count before AddPage is the index of the page about to be added: with three pages, 0
        // to 2, the count is 3 and FillPage gets page 3.
        const int32_t page = list->GetPageCount();
        (void)list->AddPage(framework_detail::ResourceText(kExtraPageCaptionId).c_str());
        IMultiListPageStyle* style = nullptr;
        if (!m_held->pageStyle && CreateObjectByFactory(kSkennaModuleName, kMultiListPageStyleClassId, style))
            m_held->pageStyle.Reset(style);
        if (m_held->pageStyle) m_held->pageStyle->FillPage(list, page);
    }
    m_viewsBuilt = true;  // also after a failure: not tried again
}

bool CSNSMainUI::CreateListView(int32_t index) {
    ISkinMultiList* list = m_held->multiList.get();
    // The view is handed all of these, so if one is missing, the tip included, no page is made and
    // BuildPages stops.
    if (!list || !m_crossQuery || !m_held->menu || !m_held->tips || !m_held->pane || !m_held->gameProxy) return false;
    IPlaymataListView* made = nullptr;
    if (!CreateModuleObject(kModuleName, kPlaymataListViewClassId, made)) return false;
    // Until it is pushed into the list the view belongs to this local pointer. If Initialize
    // fails, leaving the function takes the listener off and releases the view; the page already
    // added stays in the list.
    auto view = std::make_unique<View>(&m_viewSink);
    view->view.Reset(HostContext(), made);
    (void)list->AddPage(nullptr);
    (void)view->events.Observe(made);
    if (!made->Initialize(list, index, m_crossQuery, m_held->menu.get(), m_held->tips.get(), m_held->pane.get(),
                          m_held->gameProxy.get()))
        return false;
    m_held->views.push_back(std::move(view));
    LogTrace(u"CreatePlaymateListView %d Succ", index);
    return true;
}

// --- Events ------------------------------------------------------------------------------------------

void CSNSMainUI::OnQueryClose(int32_t* answer) {
    // m_closed is set here and not in ClosePanel, so that a later show event from the hall finds
    // it and leaves the panel hidden.
    if (answer) *answer = 0;  // the dialog is hidden, never destroyed
    m_closed = true;
    ClosePanel();
}

void CSNSMainUI::OnAppearanceChanged() {
    // The list needs its element type spelled out, because the four holders return pointers to
    // different control types.
    for (ISkinWindow* window : std::initializer_list<ISkinWindow*>{m_held->dialog.get(), m_held->frame.get(),
                                                                   m_held->body.get(), m_held->multiList.get()})
        if (window) window->Invalidate();
    if (m_held->multiList) m_held->multiList->RefreshPage(kAllPages);
}

void CSNSMainUI::OnActivated(ISkinWindow* dialog) {
    // Other windows may report here too, so the sender is compared as a base pointer with this
    // panel's dialog before the panel is raised.
    if (dialog && dialog == static_cast<ISkinWindow*>(m_held->dialog.get())) PutOnTop();
}

void CSNSMainUI::OnHallShow() {
    // The hall's show and restore events both end here. Before the first ShowPanel m_closed is
    // still true, so the hall cannot bring up a panel whose pages have not been built.
    if (!m_held->dialog || m_closed) return;
    m_held->dialog->ShowWindow(kShow);
    PutOnTop();
}

void CSNSMainUI::PutOnTop() {
    // The flags keep position and size, so the four zeros are ignored and just the stacking order
    // changes.
    if (m_held->dialog)
        (void)win::SetWindowPos(m_held->dialog->GetHWND(), win::HWND_TOPMOST, 0, 0, 0, 0,
                                win::SWP_NOMOVE | win::SWP_NOSIZE);
}

void CSNSMainUI::HideCardUnlessHovered() {
    if (m_held->pane) m_held->pane->HideBriefPanelIfMouseAway();
}

void CSNSMainUI::OnFrameSize(ISkinWindow* window) {
    RECT client{};
    // A frame whose client height has gone to 0 has no visible rows left, so the card beside it is
    // hidden even if the pointer is over it.
    if (window && window->GetClientRect(&client) && RectHeight(client) == 0 && m_held->pane)
        m_held->pane->HideBriefPanel();
}

void CSNSMainUI::OnClick(ISkinWindow* button) {
    // The strip buttons and the VIP button share one sink and are told apart by pointer. A null
    // sender has to be stopped here, because a button that was never made is null too and would
    // match it.
    if (!button) return;
    if (button == static_cast<ISkinWindow*>(m_held->settings.get())) {
        HideCardUnlessHovered();
        char16_t command[hallui::kSelfSettingCommandUnits] = {};
        (void)crt::FormatTo(command, hallui::kSelfSettingCommandUnits, hallui::kSelfSettingCommand, kSettingPage);
        hallui::RunCommand(*this, command);
    } else if (button == static_cast<ISkinWindow*>(m_held->tellu.get())) {
        HideCardUnlessHovered();
        // With no groups there is nothing to load, so the click just hides the card.
        if (m_held->picker && m_relationships && m_relationships->GetGroupCount() > 0)
            m_held->picker->LoadFriendGroups();
    } else if (button == static_cast<ISkinWindow*>(m_held->vipButton.get())) {
        auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
        ISelfVipInfoHelper* vip = manager ? manager->GetSelfVipInfoHelper() : nullptr;
        const char16_t* link = vip ? vip->GetNewPayURL(kVipClickSource, nullptr) : nullptr;
        // A missing manager, helper or link, or an empty link, makes the click do nothing.
        if (link && *link) (void)vip->ExecuteCommand(link);
    }
}

void CSNSMainUI::OnLinkClick(uint32_t controlId) {
    if (controlId != kVipTextId) return;
    auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    ISelfVipInfoHelper* vip = manager ? manager->GetSelfVipInfoHelper() : nullptr;
    const char16_t* link = vip ? vip->GetVipFriendURL(kVipClickSource) : nullptr;
    if (link && *link) (void)vip->ExecuteCommand(link);
}

void CSNSMainUI::OnPlaymateSelected(uint32_t uin) {
    // The selection arrives as a number and is looked up anew. An unknown playmate, or one without
    // a game status, joins nothing.
    ISNSPlaymate* playmate = m_relationships ? m_relationships->FindPlaymate(uin) : nullptr;
    GameStatusEntry status;
    if (playmate && m_held->gameProxy && playmate->GetGameStatus(&status)) (void)m_held->gameProxy->JoinGame(&status);
}

void CSNSMainUI::OnGameLink(const GameStatusDetail* entry) {
    if (!entry || !m_held->gameProxy) return;
    // A listed game starts with its status entry.
    GameStatusEntry status;
    // The detail record holds a whole status entry at kOffset. Copying it gives JoinGame the same
    // kind of record as in OnPlaymateSelected, and does not rely on the caller's entry afterwards.
    std::memcpy(status.data(), entry->data() + GameStatusDetail::Entry::kOffset, sizeof status);
    (void)m_held->gameProxy->JoinGame(&status);
}

void CSNSMainUI::OnRankChanged(int32_t group, uint32_t rankType) {
    // Ranking applies to group 1 alone, which is handled by the first view, the one made with
    // index 0. Before the pages are built there is no view and the change is dropped.
    if (group != kFriendsGroup || m_held->views.empty()) return;
    m_held->views.front()->view->SetRankType(static_cast<int32_t>(rankType));
}

void CSNSMainUI::OnMoved(const UpdateSuccessInfo* info) {
    if (info && info->Get<UpdateSuccessInfo::ToGroup>() == kRemovedGroup) HideCardUnlessHovered();
}

void CSNSMainUI::OnGlobalEvent(uint32_t id) {
    // The condition covers just the redraw loop; the card is hidden after it for any broadcast id.
    if (std::find(std::begin(kRedrawEvents), std::end(kRedrawEvents), id) != std::end(kRedrawEvents))
        for (const auto& view : m_held->views)
            if (ISkinList* list = view->view->GetListControl()) list->Invalidate();
    HideCardUnlessHovered();
}

// --- The page header and the chooser's look -------------------------------------------------------------

void CSNSMainUI::OnHeaderLayout(int32_t offset) {
    if (!m_held->rank || !m_held->multiList) return;
    RECT header{};
    m_held->multiList->GetHeaderRect(&header);
    // The chooser is set against the right edge of the header. With a header right of 250, a top
    // of 30 and an offset of 10 it gets 159, 20, 250, 45.
    const int32_t top = header.top - offset;
    m_held->rank->SetRect(header.right - kRankWidth, top, header.right, top + kRankHeight);
}

void CSNSMainUI::SetLook(int32_t state) {
    // An unchanged look is not passed on, so repeated hover events do not reach the chooser.
    if (state == m_lookState) return;
    m_lookState = state;
    if (m_held->rank) m_held->rank->SetLookState(state);
}

void CSNSMainUI::OnHeaderHover(int32_t flag) {
    // The tip goes whatever the look is, which is why this stands before the test for kSelected.
    // Hover and leave events never undo a selected look; a select or expand event does.
    if (m_held->tips) m_held->tips->HideTips();
    if (m_lookState == kSelected) return;
    if (flag == 0)
        SetLook(kHover);
    else
        SetLook(m_headerFlag != 0 ? kNormal : kListOpen);
}

void CSNSMainUI::OnHeaderLeave(int32_t flag) {
    // After an expand event with flag 0 the look goes kListOpen, kHover on hover and back to
    // kListOpen on leave. After one with flag 1 it goes kNormal, kHover, kNormal.
    if (m_lookState == kHover && flag == 0) SetLook(m_headerFlag == 0 ? kListOpen : kNormal);
}

void CSNSMainUI::OnHeaderSelect(int32_t flag) {
    SetLook(flag ? kNormal : kSelected);
    // -1 forgets the last expand event, so a later hover and leave end in kNormal and not in
    // kListOpen.
    m_headerFlag = -1;
}

void CSNSMainUI::OnHeaderExpand(int32_t flag) {
    // This sets the look without regard to kSelected and stores the flag as the resting state for
    // later hover and leave events.
    SetLook(flag ? kNormal : kListOpen);
    m_headerFlag = flag;
}
