/*
 * Builds the picker's windows and keeps its rows in step with two sources: the provider's reports
 * and the relationship manager's move events. LoadFriendGroups hands this object to the provider,
 * which calls AddGroup for the pages, AddFriend for the rows, EndFriends to show the dialog, and
 * SetFriendNick for names, which may arrive later. These calls meet in m_held->pages, keyed by
 * group number, so a group must be reported before its friends. m_closedByUser decides whether the
 * hall's show may bring the dialog back.
 */
#include "socialui/dialogs/CSNSTelluFriendsDlg.h"

#include <memory>

#include "platform/gdi/ImageList.h"
#include "platform/user32/Windows.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/ISNSTelluFriendProvider.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/interfaces/RelationshipRecords.h"

namespace {

constexpr const char16_t* kSkinModule = u"Bantry.dll";
constexpr const char16_t* kDialogIcon = u"ChannAdi\\AddinMgr\\Social.ico";
constexpr const char16_t* kLedIcons[] = {u"Social\\ledon.ico", u"Social\\ledoff.ico"};
constexpr uint32_t kSocialStyleId = 3;
constexpr uint32_t kDialogStyle = 1;
constexpr RECT kDialogRect{0, 0, 260, 400};
constexpr RECT kMultiListRect{8, 30, 252, 350};
constexpr RECT kOkRect{180, 360, 250, 382};
constexpr uint32_t kChildStyle = 0x50000000;
constexpr uint32_t kCaptionId = 37375;
constexpr uint32_t kOkTextId = 37376;
constexpr uint32_t kNotSentTextId = 36962;
constexpr uint32_t kBoxKind = 4;
constexpr size_t kTextUnits = 64;
constexpr uint16_t kMessengerGroupId = 0xFFFE;
constexpr int32_t kShow = 5;
constexpr int32_t kHide = 0;

// The move record at the head of the block the relationship manager is handed; the rest is zero.
struct UpdateRelationshipBlock {
    // Must stay the first member: Add passes the address of this record, and the manager is handed
    // the whole block through it.
    UpdateRelationshipRequest request;
    PlaymateInfo own;
    StatusRecord games;
};
static_assert(sizeof(UpdateRelationshipBlock) == 312, "the block is 312 bytes");

}  // namespace

CSNSTelluFriendsDlg::CSNSTelluFriendsDlg() { m_font = GetFont(); }

CSNSTelluFriendsDlg::~CSNSTelluFriendsDlg() { Uninitialize(); }

// --- Interface -------------------------------------------------------------------------------------

bool CSNSTelluFriendsDlg::Initialize(HWND parent, ISNSRelationshipManager* relationships,
                                     ISNSTelluFriendProvider* tellu) {
    if (m_initialized) return true;
    if (!parent || !relationships || !tellu) {
        LogError(u"SNSTelluFriendsDlg::Initialize without parent, relationship manager or messenger friends\n");
        return false;
    }
    m_parent = parent;
    m_relationships = relationships;
    m_tellu = tellu;
    // Order matters: the list and the button are created as children of the dialog's window, and
    // && stops before they would read the handle of a dialog that was not made.
    const bool built = CreateDialog(parent) && CreateMultiList() && CreateOkButton();
    (void)m_held->relationshipEvents.Observe(relationships);
    const bool subscribed = m_held->visibility.Subscribe(HostContext(), kVisibleControllerEventId);
    // Both parts are needed, but a failure leaves what was built in m_held until Uninitialize or
    // the destructor takes it down.
    m_initialized = built && subscribed;
    if (!m_initialized) LogError(u"SNSTelluFriendsDlg::Initialize the dialog could not be built\n");
    return m_initialized;
}

// The controls go before the icon and fonts, since the dialog and the button were given those
// handles. With m_tellu and m_relationships null, later calls to LoadFriendGroups, OnMoved and
// AddCheckedFriends return without doing anything.
void CSNSTelluFriendsDlg::Uninitialize() {
    // The provider keeps the last iterator for nicks that come later: it must not keep this one.
    if (m_tellu) m_tellu->ForgetIterator(this);
    m_tellu = nullptr;
    m_relationships = nullptr;
    m_held.Reset();
    m_nextListIndex = 0;
    if (m_leds) (void)win::ImageList_Destroy(m_leds);
    m_leds = nullptr;
    if (m_icon) (void)ReleaseIcon(m_icon);
    m_icon = nullptr;
    ReleaseFonts();
    m_font = nullptr;
    m_initialized = false;
}

void CSNSTelluFriendsDlg::LoadFriendGroups() {
    if (m_tellu) m_tellu->EnumerateGroups(this);
}

// The panel's close: the picker goes with it, and the hall's next show must not bring it back over
// a hidden panel.
void CSNSTelluFriendsDlg::HideDialog() {
    m_closedByUser = true;
    Hide();
}

// Leaves m_closedByUser alone. The hall's hide calls this directly, so the next show restores the
// dialog; the user's ways of closing set the flag as well.
void CSNSTelluFriendsDlg::Hide() {
    if (m_held->dialog) m_held->dialog->ShowWindow(kHide);
}

ITelluFriendsListView* CSNSTelluFriendsDlg::PageForTesting(uint8_t group) const {
    // find rather than operator[], which would insert an empty pointer that the loops over the
    // pages dereference.
    auto it = m_held->pages.byGroup.find(group);
    return it == m_held->pages.byGroup.end() ? nullptr : it->second.get();
}

// --- Building ----------------------------------------------------------------------------------------

bool CSNSTelluFriendsDlg::CreateDialog(HWND parent) {
    ISkinDlg* made = nullptr;
    if (!CreateUIObject(kSkinModule, kSkinDlgClassId, made)) return false;
    m_held->dialog.Hold(HostContext(), made);
    if (!m_held->dialog.RegisterStyle(1, kSocialStyleId, 0)) LogError(u"The object to register uistyle is null.");
    if (!made->CreateWindowEx(kDialogStyle, kDialogRect, parent, 0)) {
        m_held->dialog.Reset();
        return false;
    }
    (void)m_held->dialog.Listen();
    HICON icon = nullptr;
    if (!m_icon && LoadIcon(kDialogIcon, 0, icon, 16, 16)) m_icon = icon;
    if (!m_icon) LogError(u"Load Icon error, path:%s", kDialogIcon);
    made->SetIcon(m_icon);
    made->SetFont(m_font);
    char16_t caption[kTextUnits] = {};
    (void)FormatResourceString(caption, kCaptionId, kTextUnits);
    made->SetWindowText(caption);
    Place();
    return true;
}

bool CSNSTelluFriendsDlg::CreateMultiList() {
    if (!m_leds) m_leds = win::ImageList_Create(16, 16, win::ILC_COLOR32 | win::ILC_MASK, 2, 1);
    for (const char16_t* path : kLedIcons) {
        HICON led = nullptr;
        if (m_leds && LoadIcon(path, 0, led, 16, 16)) (void)win::ImageList_AddIcon(m_leds, led);
    }
    ISkinMultiList* made = nullptr;
    if (!CreateUIObject(kSkinModule, kSkinMultiListClassId, made)) return false;
    m_held->multiList.Hold(HostContext(), made);
    if (!made->CreateWindowEx(kChildStyle, kMultiListRect, m_held->dialog->GetHWND(), 0)) {
        m_held->multiList.Reset();
        return false;
    }
    (void)m_held->multiList.RegisterStyle(0, kSocialStyleId, 0);
    ISkinWnd* frame = nullptr;
    if (!CreateUIObject(kSkinModule, kSkinWndClassId, frame)) return false;
    m_held->frame.Hold(HostContext(), frame);
    if (!frame->CreateWindowEx(kChildStyle, kMultiListRect, m_held->dialog->GetHWND(), 0)) {
        m_held->frame.Reset();
        return false;
    }
    return true;
}

bool CSNSTelluFriendsDlg::CreateOkButton() {
    ISkinButton* made = nullptr;
    if (!CreateUIObject(kSkinModule, kSkinButtonClassId, made)) return false;
    m_held->ok.Hold(HostContext(), made);
    if (!made->CreateWindowEx(kChildStyle, kOkRect, m_held->dialog->GetHWND(), kOkButtonId)) {
        m_held->ok.Reset();
        return false;
    }
    if (!m_held->ok.RegisterStyle(1, kSocialStyleId, 0)) LogError(u"The object to register uistyle is null.");
    char16_t text[kTextUnits] = {};
    (void)FormatResourceString(text, kOkTextId, kTextUnits);
    made->SetWindowText(text);
    made->SetFont(m_font);
    (void)m_held->ok.Listen();
    return true;
}

// The dialog's top-left goes to the parent's client top-right, in screen coordinates.
void CSNSTelluFriendsDlg::Place() {
    RECT client{};
    if (!m_held->dialog || !win::GetClientRect(m_parent, &client)) return;
    // With a client area 600 wide whose origin is at screen (100, 50), the corner (600, 0) becomes
    // (700, 50). The zero size and the null insert-after window passed below are ignored because
    // of the two flags.
    POINT corner{client.right, client.top};
    if (!win::ClientToScreen(m_parent, &corner)) return;
    (void)win::SetWindowPos(m_held->dialog->GetHWND(), nullptr, corner.x, corner.y, 0, 0,
                            win::SWP_NOSIZE | win::SWP_NOZORDER);
}

// --- The provider's report ---------------------------------------------------------------------------------

void CSNSTelluFriendsDlg::AddGroup(uint8_t number, const char16_t* name) {
    // A second enumeration may report the same groups again: the first page and its caption are
    // kept, and with them the rows already on it.
    if (m_held->pages.byGroup.count(number) || !m_held->multiList || !name) return;
    LogTrace(u"AddOneTelluFriendGroup,List Index: %d ", m_nextListIndex);
    auto page = CreateSharedObject<ITelluFriendsListView>(kModuleName, kTelluFriendsListViewClassId);
    if (!page) {
        LogError(u"CreateTelluFriendGroup %d Failed", m_nextListIndex);
        return;
    }
    // The multi-list's own index is what the page is given and what EndFriends refreshes by;
    // m_nextListIndex only numbers the log messages.
    const int32_t index = m_held->multiList->AddPage(name);
    if (!page->Initialize(m_held->multiList.get(), number, index))
        LogError(u"CreateTelluFriendGroup %d: no list", index);
    m_held->pages.byGroup[number] = page;
    ++m_nextListIndex;
    LogTrace(u"CreateTelluFriendGroup %d Succ", index);
}

void CSNSTelluFriendsDlg::BeginFriends() {
    for (auto& [group, page] : m_held->pages.byGroup)
        if (ISkinList* list = page->GetSkinList()) list->Invalidate();
}

void CSNSTelluFriendsDlg::AddFriend(uint32_t uin, uint8_t groupNumber) {
    auto it = m_held->pages.byGroup.find(groupNumber);
    if (it == m_held->pages.byGroup.end()) {
        LogError(u"SNSTelluFriendsDlg: friend %u named for group %d, which has no page", uin, groupNumber);
        return;
    }
    // A UIN already in the friends group becomes checked and locked. For any other, the row is set
    // to unchecked and unlocked, so a repeated report drops a tick the user had not yet confirmed
    // with OK.
    it->second->SetFriendCheckedOrAdd(uin, m_relationships && m_relationships->IsInGroup(kFriendsGroupId, uin));
}

void CSNSTelluFriendsDlg::SetFriendNick(uint32_t uin, const char16_t* nick, uint16_t faceId) {
    if (!nick) return;
    // The provider names no group here, so every page is told; a page without a row for the UIN
    // ignores the call.
    for (auto& [group, page] : m_held->pages.byGroup) page->AddFriend(uin, nick, faceId);
}

void CSNSTelluFriendsDlg::EndFriends() {
    for (auto& [group, page] : m_held->pages.byGroup) m_held->multiList->RefreshPage(page->GetGroupIndex());
    if (!m_held->dialog) return;
    // Cleared before showing: from here on the hall's hide and show act on the dialog until the
    // user closes it.
    m_closedByUser = false;
    m_held->dialog->ShowWindow(kShow);
    // The parent may have moved since the dialog was created or last shown.
    Place();
    m_held->dialog->BringToTop();
}

// --- Events --------------------------------------------------------------------------------------------

void CSNSTelluFriendsDlg::OnClick(ISkinWindow* button) {
    if (!button || button != m_held->ok.get()) return;
    AddCheckedFriends();
    m_closedByUser = true;
    Hide();
}

void CSNSTelluFriendsDlg::AddCheckedFriends() {
    if (!m_relationships) return;
    auto checked = std::make_unique<CheckedFriendList>();
    // One list goes through the pages, so a friend ticked in two groups is added once.
    // GetCheckedFriends returns false when the list is full, and the remaining pages are then
    // skipped.
    for (auto& [group, page] : m_held->pages.byGroup)
        if (!page->GetCheckedFriends(checked.get())) break;
    if (checked->count == 0) return;
    // Counted after duplicates are dropped: one friend ticked on two pages gives count 1 and no
    // batch, two different friends give 2 and one Begin/End pair.
    const bool batch = checked->count > 1;
    if (batch) m_relationships->BeginUpdateRelationship();
    for (uint32_t i = 0; i < checked->count; ++i) Add(checked->uins[i]);
    if (batch) m_relationships->EndUpdateRelationship();
}

void CSNSTelluFriendsDlg::Add(uint32_t uin) {
    UpdateRelationshipBlock block{};
    block.request.Set<UpdateRelationshipRequest::Uin>(uin);
    block.request.Set<UpdateRelationshipRequest::FromGroup>(kMessengerGroupId);
    block.request.Set<UpdateRelationshipRequest::ToGroup>(kFriendsGroupId);
    // Preset to sent: if the manager leaves the result untouched, no box appears. Only
    // kUpdateNotSent leads to the message.
    int32_t result = kUpdateSent;
    (void)m_relationships->UpdateRelationship(&block.request, &result);
    if (result != kUpdateNotSent) return;
    char16_t text[kTextUnits * 4] = {};
    (void)LoadResString(text, kNotSentTextId, kTextUnits * 4);
    (void)ShowWindowMessageBox(text, m_parent, 0, kBoxKind, 0, nullptr, 0);
}

void CSNSTelluFriendsDlg::OnQueryClose(int32_t* answer) {
    if (answer) *answer = 0;
    m_closedByUser = true;
    Hide();
}

void CSNSTelluFriendsDlg::OnHallShow() {
    if (m_closedByUser || !m_held->dialog) return;
    m_held->dialog->ShowWindow(kShow);
}

void CSNSTelluFriendsDlg::OnMoved(const UpdateSuccessInfo* info) {
    if (!info || !m_relationships) return;
    const uint32_t uin = info->Get<UpdateSuccessInfo::Uin>();
    // Membership is asked of the manager rather than read from the event, so a move out of the
    // friends group unlocks and unticks the row just as a move in ticks and locks it.
    const bool isFriend = m_relationships->IsInGroup(kFriendsGroupId, uin);
    for (auto& [group, page] : m_held->pages.byGroup) (void)page->SetFriendChecked(uin, isFriend);
}
