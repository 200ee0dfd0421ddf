#include "socialui/dialogs/CPlaymateInfoPaneDisplay.h"

#include <cstring>
#include <string>

#include "ownplayer/records/AvatarProfileInfo.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/RoomPlayerInfo.h"
#include "platform/user32/Windows.h"
#include "social/interfaces/ISNSGameProxy.h"
#include "social/interfaces/ISNSPlaymate.h"

namespace {

// The game text of a playmate's first listed game: its room description, else its game name,
// followed by the short status in brackets when both are there; at most what the card shows.
std::u16string GameText(const GameStatusDetailList& list) {
    GameStatusDetail first;
    std::memcpy(first.data(), list.BlockData<GameStatusDetailList::Details>(), GameStatusDetail::kSize);
    std::u16string text = first.GetText<GameStatusDetail::PlaceText>();
    if (text.empty()) text = first.GetText<GameStatusDetail::GameName>();
    const std::u16string status = first.GetText<GameStatusDetail::StateText>();
    if (!text.empty() && !status.empty()) text = crt::Format(u"%s(%s)", text.c_str(), status.c_str());
    if (text.size() > PlaymateCardBlock::kShownTextUnits) text.resize(PlaymateCardBlock::kShownTextUnits);
    return text;
}

}  // namespace

CPlaymateInfoPaneDisplay::~CPlaymateInfoPaneDisplay() = default;

// --- Interface -------------------------------------------------------------------------------------

bool CPlaymateInfoPaneDisplay::Initialize(HWND parent, ISkinDlg* dialog, ISNSGameProxy* gameProxy) {
    m_parent = parent;
    m_pDialog = dialog;
    m_pGameProxy = gameProxy;
    if (!parent || !dialog || !gameProxy) {
        LogError(u"PlaymateInfoPaneDisplay::Initialize without parent, dialog or game proxy\n");
        return false;
    }
    m_pDataManager = GetGlobalObject<IPlayerInfoDataManager>(kPlayerInfoDataManagerGlobalId);
    if (!m_pDataManager) {
        LogError(u"PlaymateInfoPaneDisplay::Initialize no player-data service (0x%x)\n",
                 kPlayerInfoDataManagerGlobalId);
        return false;
    }
    (void)m_dataEvents.Observe(m_pDataManager);
    return true;
}

void CPlaymateInfoPaneDisplay::Uninitialize() {
    m_dataEvents.Reset();
    m_pDataManager = nullptr;
    if (!m_card) return;
    // The card fires no more into this object once it goes.
    m_cardEvents.Reset();
    m_card->Destroy();
    m_card.reset();
}

void CPlaymateInfoPaneDisplay::ShowPlaymateInfo(ISNSPlaymate* playmate, int32_t x, int32_t y, int32_t) {
    if (!playmate || !m_pDataManager) return;
    FillBlock(playmate);
    if (x < 0 && m_pDialog && m_parent) {
        RECT rect;
        if (win::GetWindowRect(m_pDialog->GetHWND(), &rect)) x = rect.right - kInsideRightEdge;
    }
    ShowCard(x, y);
    m_pDataManager->RequestPlayerInfo(GetShownUin());
}

void CPlaymateInfoPaneDisplay::RefreshPlaymateInfo(ISNSPlaymate* playmate) {
    if (!playmate || playmate->GetUin() != GetShownUin() || !CardVisible()) return;
    FillBlock(playmate);
    (void)m_card->ShowPlayer(false, &m_block, nullptr, kCardMode, -1, -1);
}

void CPlaymateInfoPaneDisplay::HideBriefPanel() {
    if (m_card) m_card->HidePanel(0);
}

uint32_t CPlaymateInfoPaneDisplay::GetShownUin() { return m_block.RoomRecord().Get<RoomPlayerInfo::Uin>(); }

void CPlaymateInfoPaneDisplay::HideBriefPanelIfMouseAway() {
    if (m_card && !m_card->IsMouseOver()) m_card->HidePanel(0);
}

// --- What the card asks ------------------------------------------------------------------------------

int32_t CPlaymateInfoPaneDisplay::EnterPlayerGame(uint16_t, int32_t, const char16_t*) { return JoinShownGame(); }

int32_t CPlaymateInfoPaneDisplay::WatchPlayerGame(uint16_t, int32_t, const char16_t*) { return JoinShownGame(); }

int32_t CPlaymateInfoPaneDisplay::JoinShownGame() {
    // The card passes the game id of its record only; the kept status names server, room and table.
    return m_pGameProxy ? m_pGameProxy->JoinGame(&m_gameStatus) : 0;
}

int32_t CPlaymateInfoPaneDisplay::RequestPlayerData(uint32_t) {
    if (!m_pDataManager) return 0;
    m_pDataManager->RequestPlayerData8(GetShownUin());
    return 1;
}

// --- The block and the card ----------------------------------------------------------------------------

void CPlaymateInfoPaneDisplay::FillBlock(ISNSPlaymate* playmate) {
    using R = RoomPlayerInfo;
    RoomPlayerInfo room;
    room.Set<R::Uin>(playmate->GetUin());
    const char16_t* nick = playmate->GetShowNick(nullptr);
    room.SetText<R::NickName>(nick ? std::u16string(nick) : std::u16string());
    if (const PlaymateInfo* base = playmate->GetBaseInfo()) room.Set<R::FlagWord>(base->Get<PlaymateInfo::Flags>());
    m_gameStatus = GameStatusEntry();
    if (playmate->GetGameStatus(&m_gameStatus)) room.Set<R::StatusKind>(m_gameStatus.Get<GameStatusEntry::StateKind>());

    m_block = PlaymateCardBlock::FromRoomRecord(room);
    m_block.Set<PlaymateCardBlock::FaceId>(static_cast<uint8_t>(playmate->GetFaceId()));
    GameStatusDetailList games;
    if (playmate->GetGameStatusDetailList(&games)) m_block.SetText<PlaymateCardBlock::GameStatusText>(GameText(games));
}

void CPlaymateInfoPaneDisplay::ShowCard(int32_t x, int32_t y) {
    if (m_card) {
        if (!m_card->ShowPlayer(false, &m_block, nullptr, kCardMode, x, y))
            LogWarning(u"PlaymateInfoPaneDisplay::ShowCard ShowPlayer failed\n");
        return;
    }
    m_card = CreateSharedObject<IPlayerBriefPanelUIController>(kModuleName, kPlayerBriefPanelUIControllerClassId);
    if (!m_card) {
        LogError(u"PlaymateInfoPaneDisplay::ShowCard brief card (0x%x) not available\n",
                 kPlayerBriefPanelUIControllerClassId);
        return;
    }
    if (!m_card->Create(nullptr, false, &m_block, nullptr, kCardMode, 0, kBriefCardNoRoomKey, kBriefCardNoRoomKey, x,
                        y)) {
        LogError(u"PlaymateInfoPaneDisplay::ShowCard Create failed\n");
        return;
    }
    (void)m_cardEvents.Observe(m_card.get());
    m_card->SetPlayerInfoDataProxy(this);
}

void CPlaymateInfoPaneDisplay::OnGetPlayerInfo(const AvatarProfileInfo* record) {
    if (!record || record->Get<AvatarProfileInfo::Uin>() != GetShownUin() || !CardVisible()) return;
    m_block.SetText<PlaymateCardBlock::RegionText>(record->GetText<AvatarProfileInfo::RegionText>());
    RoomPlayerInfo room = m_block.RoomRecord();
    room.Set<RoomPlayerInfo::Gender>(
        record->Get<AvatarProfileInfo::Sex>() == kFemaleGenderWord ? kFemale : RoomPlayerInfo::kMale);
    m_block.SetRecord<PlaymateCardBlock::Room>(room);
    (void)m_card->ShowPlayer(false, &m_block, record, kCardMode, -1, -1);
}
