/*
 * Keeps one messenger group's friends as rows of a skinned list and tracks which are ticked or
 * already friends. m_rows finds a row by UIN and m_uins finds the UIN by row number; AddRow fills
 * both and Uninitialize clears both, so each m_uins entry has its row to look up. Clicks change
 * the state, ShowCheck paints it, and GetCheckedFriends reads it back. Initialize has to come
 * before the first row for rows to reach the screen.
 */
#include "socialui/dialogs/CTelluFriendsListView.h"

#include <algorithm>
#include <string>

#include "platform/gdi/ImageList.h"
#include "platform/sdk/IFaceImageList.h"

namespace {

constexpr uint32_t kListStyle = 0x50004000;
constexpr uint32_t kSocialStyleId = 3;
constexpr int32_t kCheckSize = 13;
constexpr COLORREF kNoKey = 0xFF00FF;
// By CheckImage index.
constexpr const char16_t* kCheckImages[] = {u"Common\\button\\check2.bmp", u"Common\\button\\check.bmp",
                                            u"SNS\\CheckBox\\checkbox2.bmp"};
constexpr int32_t kCheckColumn = 0, kNameColumn = 2;  // the face is column 1

}  // namespace

CTelluFriendsListView::~CTelluFriendsListView() { Uninitialize(); }

bool CTelluFriendsListView::Initialize(ISkinMultiList* multiList, uint8_t groupNumber, int32_t listIndex) {
    if (m_list) return true;
    if (!multiList) return false;
    m_multiList = multiList;
    m_groupNumber = groupNumber;
    m_listIndex = listIndex;
    if (!LoadCheckImages()) LogError(u"TelluFriendsListView: the check images could not be loaded\n");
    return CreateList();
}

void CTelluFriendsListView::Uninitialize() {
    // The list goes first because it was given the image list destroyed below.
    m_list.Reset();
    m_rows.clear();
    m_uins.clear();
    if (m_images) (void)win::ImageList_Destroy(m_images);
    m_images = nullptr;
}

bool CTelluFriendsListView::LoadCheckImages() {
    if (!m_images) m_images = win::ImageList_Create(kCheckSize, kCheckSize, win::ILC_COLOR32 | win::ILC_MASK, 3, 1);
    if (!m_images) return false;
    bool all = true;
    for (const char16_t* path : kCheckImages) {
        HBITMAP image = LoadSkinBitmap(path, kNoKey);
        // Once one image fails, && keeps the later ones out, so an image never sits at another's
        // CheckImage index: if the second fails, the third does not slide into index 1.
        all = all && image && win::ImageList_Add(m_images, image, nullptr) >= 0;
    }
    return all;
}

bool CTelluFriendsListView::CreateList() {
    IHostContext* context = HostContext();
    IUIObjectFactory* factory = context ? context->GetUIObjectFactory() : nullptr;
    IObject* made = factory ? factory->CreateUIObject(ObjectPart(), kBantryModuleName, kSkinListClassId) : nullptr;
    auto* list = dynamic_cast<ISkinList*>(made);
    if (!list) {
        // An object of another type is not held by m_list, so it has to go back to the factory
        // here.
        if (made) factory->ReleaseUIObject(made, 0);
        LogError(u"UI Create Failed");
        return false;
    }
    m_list.Hold(context, list);
    (void)m_list.Listen();
    (void)m_list.RegisterStyle(0, kSocialStyleId, 0);
    if (list->CreateWindowEx(kListStyle, RECT{0, 0, 100, 100}, m_multiList->GetHWND(),
                             static_cast<uint32_t>(m_listIndex)) != 1) {
        LogError(u"UI Create Failed");
        m_list.Reset();
        return false;
    }
    (void)m_multiList->AttachControl(m_listIndex, static_cast<uint32_t>(m_listIndex), list, 0);
    list->SetColumns(u"A,25,B,30,C,150");
    list->SetListValues(38, 25, 30, 150);
    list->SetListValues(40, 22, 0, 0);
    list->SetListColours(0xFFFFFF, 0xFFFFFF, 0);
    list->SetImageList(m_images);
    return true;
}

const CTelluFriendsListView::Row* CTelluFriendsListView::RowForTesting(uint32_t uin) const {
    auto it = m_rows.find(uin);
    return it == m_rows.end() ? nullptr : &it->second;
}

CTelluFriendsListView::Row& CTelluFriendsListView::AddRow(uint32_t uin) {
    auto it = m_rows.find(uin);
    if (it != m_rows.end()) return it->second;
    ISkinList* list = m_list.get();
    // Without a list the rows are numbered 0, 1, 2 by the map's size, so the m_uins keys stay
    // distinct.
    const int32_t row = list ? list->InsertItem(-1, u"") : static_cast<int32_t>(m_rows.size());
    m_uins[row] = uin;
    return m_rows.emplace(uin, Row{row, false, false, 0}).first->second;
}

void CTelluFriendsListView::ShowCheck(const Row& row) {
    ISkinList* list = m_list.get();
    if (!list) return;
    list->SetItemImage(row.row, kCheckColumn, row.locked ? kLockedChecked : row.checked ? kChecked : kUnchecked);
    list->Invalidate();
}

bool CTelluFriendsListView::SetFriendChecked(uint32_t uin, bool state) {
    auto it = m_rows.find(uin);
    if (it == m_rows.end()) return false;
    // Both flags follow state: true keeps the row out of reach of clicks and GetCheckedFriends,
    // false also clears a tick the user had made.
    it->second.checked = it->second.locked = state;
    ShowCheck(it->second);
    return true;
}

void CTelluFriendsListView::SetFriendCheckedOrAdd(uint32_t uin, bool state) {
    (void)AddRow(uin);
    (void)SetFriendChecked(uin, state);
}

void CTelluFriendsListView::AddFriend(uint32_t uin, const char16_t* name, uint16_t faceId) {
    auto it = m_rows.find(uin);
    if (it == m_rows.end() || !name) return;
    // The copy gives the shortened name its own terminator; a name longer than kNameUnits keeps
    // its first kNameUnits units.
    const std::u16string cut(name, std::min(std::char_traits<char16_t>::length(name), kNameUnits));
    auto* faces = GetGlobalObject<IFaceImageList>(kFaceImageListGlobalId);
    // Without a global face list the reported face id is kept as it is.
    it->second.faceImage = faces ? faces->GetFaceImage(faceId) : faceId;
    if (ISkinList* list = m_list.get()) list->SetItemText(it->second.row, kNameColumn, cut.c_str());
}

bool CTelluFriendsListView::GetCheckedFriends(CheckedFriendList* list) {
    if (!list) return false;
    for (const auto& [row, uin] : m_uins) {
        const Row& entry = m_rows.at(uin);
        if (!entry.checked || entry.locked) continue;
        const uint32_t* begin = list->uins;
        const uint32_t* end = begin + std::min(list->count, kMaxCheckedFriends);
        // The duplicate test comes before the full test, so on a full list a friend already
        // collected is passed over and only a new one ends the walk with false.
        if (std::find(begin, end, uin) != end) continue;
        if (list->count >= kMaxCheckedFriends) return false;
        list->uins[list->count++] = uin;
    }
    return true;
}

void CTelluFriendsListView::OnRowClick(int32_t index) {
    auto it = m_uins.find(index);
    if (it == m_uins.end()) return;
    Row& row = m_rows.at(it->second);
    // Someone already in the friends group cannot be unticked by a click; SetFriendChecked is what
    // clears the lock.
    if (row.locked) return;
    row.checked = !row.checked;
    ShowCheck(row);
}
