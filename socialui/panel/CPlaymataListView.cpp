#include "socialui/panel/CPlaymataListView.h"

#include "core/files/HostPath.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "platform/sdk/IHostContext.h"
#include "platform/sdk/IIconImageList.h"
#include "platform/sdk/IPredefinedImageProvider.h"
#include "platform/sdk/IUIObjectFactory.h"
#include "platform/user32/Windows.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSGameProxy.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/PlaymateRecords.h"
#include "socialui/interfaces/IPlaymateInfoPanelDisplay.h"
#include "socialui/interfaces/ISNSContextMenu.h"
#include "socialui/interfaces/ISNSGameListTips.h"

namespace {

constexpr int32_t kFriendsGroup = 1, kRecentGroup = 3, kBlacklistGroup = 4;
constexpr uint32_t kSocialStyleId = 3;
constexpr uint32_t kListStyle = 0x56000000u;
constexpr COLORREF kVipNickColour = 0xD04800, kStatusColour = 0xA18348;
constexpr COLORREF kRowColour = 0xFEFEFE, kSelectedRowColour = 0xFEF9F0;
constexpr uint32_t kOnlineNoGameText = 37372, kOtherPresenceText = 37373, kMessengerText = 37374;
constexpr size_t kShortStatusUnits = 12;
constexpr COLORREF kImageKey = 0xFF00FF;
constexpr int32_t kSortOwnFirst = 1;

// The list's numbered settings of one value, in the order they are made.
constexpr std::pair<uint32_t, int32_t> kSettingsBeforeColours[] = {{33, 1},  {62, 1}, {64, 1},
                                                                   {40, 40}, {53, 0}, {67, 0}};
constexpr std::pair<uint32_t, int32_t> kSettingsAfterColours[] = {{31, 0}, {19, 1}, {34, 1}, {52, 3}};

constexpr const char16_t* kRowImages[6] = {u"SNS\\SNSSel_left.bmp",  u"SNS\\SNSSel_Mid.bmp",
                                           u"SNS\\SNSSel_right.bmp", u"SNS\\SNSHover_left.bmp",
                                           u"SNS\\SNSHover_Mid.bmp", u"SNS\\SNSHover_right.bmp"};
constexpr const char16_t* kPathNames[4] = {u"Res\\SNS\\FaceBG.png", u"Res\\SNS\\FaceSelBG.png",
                                           u"Res\\SNS\\OnlineRemind.png", u"Res\\SNS\\RankNumBG.png"};

int32_t VipIcon(uint8_t level) {
    static constexpr int32_t kIcons[8] = {4, 5, 6, 7, 8, 9, 10, 19};
    return level < 8 ? kIcons[level] : 4;
}

int32_t VipClass(bool vip, uint8_t level) {
    if (!vip || level == 0) return 0;
    return level >= 7 ? 2 : 1;
}

int32_t PresenceIcon(uint8_t kind) {
    switch (kind) {
        case 2:
            return 0;
        case 3:
            return 1;
        case 4:
            return 2;
        case 6:
            return 3;
        default:
            return -1;
    }
}

}  // namespace

CPlaymataListView::CPlaymataListView() = default;
CPlaymataListView::~CPlaymataListView() = default;

bool CPlaymataListView::Initialize(ISkinMultiList* multiList, int32_t groupIndex, ISNSCrossQuery* crossQuery,
                                   ISNSContextMenu* menu, ISNSGameListTips* tips, IPlaymateInfoPanelDisplay* pane,
                                   ISNSGameProxy* proxy) {
    m_groupIndex = groupIndex;
    m_multiList = multiList;
    bool made = false;
    if (multiList && crossQuery && menu && tips && pane && proxy) {
        m_crossQuery = crossQuery, m_menu = menu, m_tips = tips, m_pane = pane, m_proxy = proxy;
        m_relationships = crossQuery->GetRelationshipManager();
        if (!m_relationships) {
            LogError(u"PlaymataListView::Initialize the cross query has no relationship manager\n");
            return false;
        }
        (void)m_crossEvents.Observe(crossQuery);
        (void)m_relationshipEvents.Observe(m_relationships);
        (void)m_proxyEvents.Observe(proxy);
        m_provider = m_relationships->GetProviderByIndex(static_cast<uint16_t>(groupIndex));
        if (m_provider && m_provider->GetGroupId() == kFriendsGroup) m_provider->SetSortMode(kSortOwnFirst);
        made = CreateList() && CreateRenderer();
    } else {
        LogError(u"PlaymateListView::Initialize an argument is missing\n");
    }
    // The global listeners and the first fill come also after a failed step.
    if (auto* faces = GetGlobalObject<ILargeFaceImageList>(kLargeFaceImageListGlobalId))
        (void)m_faceEvents.Observe(faces);
    if (auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId)) {
        (void)m_identoEvents.Subscribe(HostContext(), kIdentoManagerGlobalId);
        m_ownUin = manager->GetUin();
    }
    if (auto* directory = GetGlobalObject<IDirTreeModel>(IDirTreeModel::kGlobalId))
        (void)m_dirEvents.Observe(directory);
    Refresh();
    return made;
}

bool CPlaymataListView::CreateList() {
    IHostContext* context = HostContext();
    IUIObjectFactory* factory = context ? context->GetUIObjectFactory() : nullptr;
    IObject* made = factory ? factory->CreateUIObject(ObjectPart(), kBantryModuleName, kSkinListClassId) : nullptr;
    auto* list = dynamic_cast<ISkinList*>(made);
    if (!list) {
        if (made) factory->ReleaseUIObject(made, 0);
        LogError(u"UI Create Failed");
        return false;
    }
    m_list.Hold(context, list);
    (void)m_list.Listen();
    (void)m_list.RegisterStyle(0, kSocialStyleId, 0);
    if (list->CreateWindowEx(kListStyle, RECT{0, 0, 100, 100}, m_multiList->GetHWND(),
                             static_cast<uint32_t>(m_groupIndex)) != 1) {
        LogError(u"UI Create Failed");
        return false;
    }
    (void)m_multiList->AttachControl(m_groupIndex, static_cast<uint32_t>(m_groupIndex), list, 0);
    list->SetAnchors(0, 0, 1, 0);
    list->SetOption(14, 5);
    list->SetContextMenuSupport(this);
    for (uint32_t part = 1; part < 4; ++part) (void)m_list.RegisterStyle(part % 2, kSocialStyleId, part);
    for (const auto& [option, value] : kSettingsBeforeColours) list->SetOption(option, value);
    list->SetListColours(0xFFFFFF, 0xFEFEFE, 0);
    for (const auto& [option, value] : kSettingsAfterColours) list->SetOption(option, value);
    list->SetColumns(u"A,1000");
    list->SetListValues(39, 1, 36, 0);
    list->SetListValues(38, 0, 1000, 0);
    list->SetOption(65, 0);
    list->SetOption(66, 0);
    list->SetItemCount(m_provider ? m_provider->GetCount() : 0);
    list->SetRedraw(0);
    m_multiList->RefreshPage(m_groupIndex);
    return true;
}

bool CPlaymataListView::CreateRenderer() {
    ISNSCellControlUI* renderer = nullptr;
    if (!CreateModuleObject(kHarrikModuleName, kSNSCellControlUIClassId, renderer)) {
        LogError(u"PlaymataListView::Initialize the cell renderer could not be made\n");
        return false;
    }
    m_renderer.Reset(HostContext(), renderer);
    for (size_t i = 0; i < 3; ++i) {
        m_images.selected[i] = LoadSkinBitmap(kRowImages[i], kImageKey);
        m_images.hover[i] = LoadSkinBitmap(kRowImages[i + 3], kImageKey);
    }
    const char16_t** paths[4] = {&m_images.faceBackground, &m_images.selectedFaceBackground, &m_images.onlineRemind,
                                 &m_images.rankNumberBackground};
    for (size_t i = 0; i < 4; ++i) {
        if (files::MakeHostPath(kPathNames[i], m_paths[i].data(), m_paths[i].size()))
            *paths[i] = m_paths[i].data();
        else
            LogError(u"StringCheck Fail: Pointer:%p Len:%d(%d)\n", static_cast<const void*>(kPathNames[i]),
                     static_cast<int32_t>(std::char_traits<char16_t>::length(kPathNames[i])),
                     static_cast<int32_t>(m_paths[i].size()));
    }
    renderer->SetCellImages(&m_images, m_list.get());
    (void)m_rendererEvents.Observe(renderer);
    return true;
}

int32_t CPlaymataListView::GroupId() const { return m_provider ? m_provider->GetGroupId() : 0; }

ISNSPlaymate* CPlaymataListView::RowPlaymate(int32_t row) const {
    if (!m_provider || row < 0 || row >= m_provider->GetCount()) return nullptr;
    return m_provider->GetPlaymateAt(static_cast<int16_t>(row));
}

void CPlaymataListView::Refresh() {
    if (m_provider && m_multiList) {
        char16_t caption[260] = {};
        (void)SmartStringFormat(caption, 260, 1, u"%s[%d/%d]", m_provider->GetName(),
                                static_cast<int32_t>(m_provider->GetOnlineCount()), m_provider->GetCount());
        m_multiList->SetPageCaption(m_groupIndex, caption);
    }
    if (!m_list) return;
    if (m_provider) {
        m_list->SetItemCount(m_provider->GetCount());
        m_provider->Sort();
    }
    m_list->SetRedraw(1);
    RECT client{};
    (void)m_list->GetClientRect(&client);
    m_list->InvalidateRect(&client);
    if (m_multiList) m_multiList->RefreshPage(m_groupIndex);
}

void CPlaymataListView::FillRow(SkinListItem* item) {
    if (!item || !m_list) return;
    m_cell = SNSCellData{};
    const int32_t row = item->row;
    const int32_t count = m_provider ? m_provider->GetCount() : 0;
    if (row < 0 || row >= count) {
        LogError(u"Index is %d", row);
        return;
    }
    ISNSPlaymate* playmate = m_provider->GetPlaymateAt(static_cast<int16_t>(row));
    if (!playmate) {
        LogError(u"The %dth pSNSPlayer in PlayerCollection is null", row);
        return;
    }
    const int32_t group = GroupId();
    if (group == kFriendsGroup) m_cell.onlineRemind = playmate->TestRelationFlag() ? 1 : 0;
    uint8_t level = 0;
    const bool vip = playmate->GetVipLevel(&level);
    m_cell.nickColour = vip ? kVipNickColour : 0;
    m_cell.statusColour = kStatusColour;
    m_cell.nick = playmate->GetShowNick(nullptr);
    if (group != kBlacklistGroup) FillStatusLine(playmate, group);
    FillFace(playmate, group);
    m_cell.vipIcon = vip ? VipIcon(level) : -1;
    m_cell.vip = vip ? 1 : 0;
    m_cell.vipClass = VipClass(vip, level);
    m_cell.vipMark100 = playmate->HasVipMark100() ? 1 : 0;
    FillPresence(playmate, group);
    if (m_rankKind == 2 || m_rankKind == 3) {
        m_cell.rankShown = 1;
        uint32_t value = 0;
        (void)playmate->GetExtraValue(static_cast<uint16_t>(m_rankKind == 2 ? 1 : 2), &value);
        (void)SmartStringFormat(m_rankText.data(), m_rankText.size(), 1, u"%d", static_cast<int32_t>(value));
        m_cell.rankText = m_rankText.data();
        m_cell.rankBadge = m_rankKind == 2 ? 14 : 13;
        m_cell.rankPosition = row + 1;
    }
    FillBadge(playmate);
    m_list->SetItemRenderer(row, 0, m_renderer.get());
    m_list->SetItemColours(row, kRowColour, kSelectedRowColour);
    m_list->SetItemData(row, &m_cell);
}

void CPlaymataListView::FillStatusLine(ISNSPlaymate* playmate, int32_t group) {
    m_status.fill(0);
    m_cell.status = m_status.data();
    if (playmate->IsOnline()) {
        char16_t place[1024] = {};
        char16_t shortStatus[kShortStatusUnits] = {};
        if (playmate->GetGamePlaceText(place, 1024)) {
            (void)SmartStringFormat(m_status.data(), m_status.size(), 1, u"%s", place);
            if (playmate->GetGameStatusText(shortStatus, kShortStatusUnits) && shortStatus[0])
                (void)SmartStringFormat(m_status.data(), m_status.size(), 1, u"%s(%s)", place, shortStatus);
        }
        if (m_status[0])
            m_cell.statusFromGame = 1;
        else
            (void)LoadString(kOnlineNoGameText, m_status.data(), m_status.size());
    } else if (group == kFriendsGroup) {
        if (playmate->HasStatus100())
            (void)LoadString(kOtherPresenceText, m_status.data(), m_status.size());
        else if (playmate->HasStatus10())
            (void)LoadString(kMessengerText, m_status.data(), m_status.size());
    }
}

void CPlaymataListView::FillFace(ISNSPlaymate* playmate, int32_t group) {
    const bool present =
        playmate->IsOnline() || (group == kFriendsGroup && (playmate->HasStatus10() || playmate->HasStatus100()));
    auto* faces = GetGlobalObject<ILargeFaceImageList>(kLargeFaceImageListGlobalId);
    const int32_t type = playmate->GetVipKind();
    if ((type == 1 || type == 2) && faces) {
        const uint32_t key = type == 1 ? (present ? kFaceFrameKind1Present : kFaceFrameKind1Absent)
                                       : (present ? kFaceFrameKind2Present : kFaceFrameKind2Absent);
        const int32_t index = faces->GetCustomFaceIndex(playmate->GetUin());
        if (index != -1) {
            m_cell.faceFrame = faces->GetImage(key);
            m_cell.face = static_cast<uintptr_t>(index);
            return;
        }
    }
    // A system face, also for a custom face the list does not have.
    if (faces) m_cell.faceImage = faces->GetDefaultImage();
    m_cell.faceFrame = nullptr;
    m_cell.face = 0;
    auto* images = GetGlobalObject<IPredefinedImageProvider>(kPredefinedImageProviderGlobalId);
    IPredefinedFaceProvider* provider = images ? images->GetFaceProvider(0) : nullptr;
    if (!provider) return;
    boost::shared_ptr<KIV::IImage> image;
    int32_t error = 0;
    provider->GetFaceImage(image, playmate->GetFaceId(), error);
    m_cell.face = reinterpret_cast<uintptr_t>(image.get());
}

void CPlaymataListView::FillPresence(ISNSPlaymate* playmate, int32_t group) {
    m_cell.presenceIcon = -1;
    if (group == kBlacklistGroup) return;
    if (playmate->IsOnline()) {
        GameStatusEntry status;
        if (playmate->GetGameStatus(&status))
            m_cell.presenceIcon = PresenceIcon(status.Get<GameStatusEntry::StateKind>());
    } else if (group == kFriendsGroup) {
        if (playmate->HasStatus100())
            m_cell.presenceIcon = 17;
        else if (playmate->HasStatus10())
            m_cell.presenceIcon = 16;
    }
}

void CPlaymataListView::FillBadge(ISNSPlaymate* playmate) {
    uint32_t kind = 5;
    if (playmate->HasVipMark400()) {
        kind = 17;
    } else if (playmate->HasVipMark200()) {
        auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
        ISelfVipInfoHelper* helper = manager ? manager->GetSelfVipInfoHelper() : nullptr;
        if (!helper || helper->GetCloseAllLuxury() == 0) kind = 14;
    }
    auto* icons = GetGlobalObject<IIconImageList>(kIconImageListGlobalId);
    m_cell.badge = icons ? icons->GetIconImage(kind) : nullptr;
}

void CPlaymataListView::SetRankType(int32_t kind) {
    if (kind == m_rankKind) return;
    m_rankKind = kind;
    const int16_t group = static_cast<int16_t>(GroupId());
    if (m_crossQuery && kind == 2) (void)m_crossQuery->QueryRank(group, 1);
    if (m_crossQuery && kind == 3) (void)m_crossQuery->QueryRank(group, 2);
    if (m_provider) m_provider->SetSortMode(kind >= 1 && kind <= 3 ? static_cast<uint32_t>(kind) : 0);
    Refresh();
}

int32_t CPlaymataListView::OnPrepareContextMenu(ISkinMenu*, ContextMenuInfo* info) {
    if (!info || !m_menu || !m_provider) return 0;
    ISNSPlaymate* playmate = RowPlaymate(info->row);
    if (!playmate) return 0;
    (void)m_menu->PrepareMenu(playmate, &info->menu, GroupId());
    return 0;
}

void CPlaymataListView::OnContextMenuCommand(uint32_t commandId, int32_t x) {
    if (m_menu) m_menu->ResponseContextMenuEvent(commandId, x);
}

void CPlaymataListView::ShowCard(int32_t row) {
    if (GroupId() == kBlacklistGroup || !m_pane || !m_provider || !m_multiList) return;
    ISNSPlaymate* playmate = RowPlaymate(row);
    if (!playmate) return;
    RECT rect{};
    (void)win::GetWindowRect(m_multiList->GetHWND(), &rect);
    m_pane->ShowPlaymateInfo(playmate, rect.left - kCardLeftOfList, rect.top, m_groupIndex);
}

void CPlaymataListView::Join(int32_t row) {
    if (ISNSPlaymate* playmate = RowPlaymate(row))
        FireEvent(&IPlaymataListViewEvent::OnPlaymateSelected, playmate->GetUin());
}

void CPlaymataListView::ShowGameList(int32_t row) {
    if (!m_tips) return;
    if (row == -1) {
        m_tips->HideTips();
        return;
    }
    ISNSPlaymate* playmate = RowPlaymate(row);
    if (!playmate) return;
    POINT cursor{};
    (void)win::GetCursorPos(&cursor);
    m_tips->ShowTips(playmate, cursor.x, cursor.y);
}

void CPlaymataListView::RefreshIfMember(uint32_t uin) {
    if (m_provider && m_provider->FindPlaymate(uin)) Refresh();
}

void CPlaymataListView::RefreshIfFriends() {
    if (GroupId() == kFriendsGroup) Refresh();
}

void CPlaymataListView::OnGroupChanged(uint32_t uin, bool added) {
    // A playmate that left the recent group is no longer found in it: that view refreshes anyway.
    if (!added && GroupId() == kRecentGroup) {
        Refresh();
        return;
    }
    RefreshIfMember(uin);
}

void CPlaymataListView::OnGameStatusList(const void* answer) {
    if (!answer) return;
    RefreshIfMember(static_cast<const GameStatusList*>(answer)->Get<GameStatusList::Uin>());
}

void CPlaymataListView::OnRankChanged(int32_t group, uint32_t uin) {
    if (static_cast<uint16_t>(group) == 1) RefreshIfMember(uin);
}

void CPlaymataListView::RefreshShownCard() {
    if (!m_pane || !m_provider) return;
    if (ISNSPlaymate* playmate = m_provider->FindPlaymate(m_pane->GetShownUin())) m_pane->RefreshPlaymateInfo(playmate);
}
