/*
 * Turns the hall's rooms, directory and login data into the own player's social records, and turns
 * a playmate's status or an accepted invitation into a game-entry task. Initialize comes before
 * the own list can be handed on, since it stores the relationship manager and reads the own UIN.
 * After that a room broadcast runs through RebuildGameList and FillEntry into m_games, then
 * through UpdateGameEntries into the own playmate, and ends in OnGameInfoChanged. An avatar change
 * goes through PushOwnRecord and leaves m_games alone. Hall objects are looked up by global id at
 * each use and tested for null.
 */
#include "socialui/game/CSNSGameProxy.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "ownplayer/records/IdentoBriefInfo.h"
#include "ownplayer/records/TelluBaseUserInfo.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IDirTreeModel.h"
#include "platform/sdk/IGameEntryTaskManager.h"
#include "platform/sdk/IGameInfoProvider.h"
#include "platform/sdk/IGameRoom.h"
#include "platform/sdk/ILogin.h"
#include "platform/sdk/IMainServerRoomCollection.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSRelationshipManager.h"

namespace {

constexpr uint16_t kNoId = 0xFFFF;  // no table (or a server or room not known)
// Goes into Byte10 when the player is in a room but at no table; at a table the seat number goes
// there.
constexpr uint8_t kNoSeat = 0xFF;
constexpr uint8_t kInRoomKind = 1;
constexpr int32_t kAnySeat = -1;
constexpr int32_t kNoOption = -1;
constexpr int32_t kOwnerNone = -1;

// The text id is this plus the kind minus 1, so kind 6 reads 37371.
constexpr uint32_t kFirstStateTextId = 37366;  // kinds 1 to 6
constexpr uint8_t kLastStateKind = 6;
// Counts the terminator, so at most 11 units of a state text reach the caller.
constexpr size_t kStateTextUnits = 12;
constexpr uint32_t kTableTextId = 61019;  // the 1-based table number after the room text
constexpr size_t kTableTextUnits = 128;
constexpr size_t kGameNameUnits = GameStatusDetail::GameName::kUnits;
constexpr size_t kPlaceTextUnits = GameStatusDetail::PlaceText::kUnits;

// The status word bit that tells the playmate to take the game list.
constexpr uint16_t kGameListValid = 0x4000;

constexpr uint32_t kFaceType2Flag = 0x400000;
constexpr uint32_t kFaceType1Flag = 0x200000;
constexpr uint32_t kGameVipFlag = 0x80;
// The level sits above the flag bits: level 6 gives 6 << 24 = 0x06000000, and 0x06000080 with
// kGameVipFlag.
constexpr int kVipLevelShift = 24;
constexpr uint32_t kUnknownVipLevel = 7;
constexpr size_t kSelfNickUnits = 20;

// At most capacity - 1 units of text, terminated.
void PutText(char16_t* buffer, size_t capacity, const std::u16string& text) {
    // The capacity must be at least 1, because 0 - 1 wraps to a huge size_t. The callers refuse a
    // capacity below 1 first.
    const size_t n = std::min(text.size(), capacity - 1);
    text.copy(buffer, n);
    buffer[n] = 0;
}

// Stops at the first zero, or after the given units when there is none, so a completely filled
// buffer is not read past its end.
std::u16string TextOf(const char16_t* buffer, size_t units) {
    return std::u16string(buffer, std::find(buffer, buffer + units, u'\0'));
}

// The table of a playmate's status as the game-entry tasks take it: the signed id modulo 100.
int32_t EntryTable(uint16_t tableId) {
    // Tested before the modulo: as a signed number 0xFFFF is -1 and would come out as -1 instead
    // of 65535.
    if (tableId == kNoId) return kNoId;
    // Id 357 gives 57. Ids from 0x8000 turn negative, and % keeps the sign: 0x8063 is -32669 and
    // gives -69.
    return static_cast<int16_t>(tableId) % 100;
}

}  // namespace

// Null once the manager is no longer registered, so each caller tests the result.
IIdentoManager* CSNSGameProxy::Manager() const { return GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId); }

// The answer covers the broadcast subscription and the login record only. A failed subscription to
// the own-player manager's events is logged but does not change it, and the rebuild and the push
// run in either case.
bool CSNSGameProxy::Initialize(ISNSRelationshipManager* relationshipManager) {
    m_relationships = relationshipManager;
    auto* login = GetGlobalObject<ILogin>(kLoginGlobalId);
    const bool subscribed = relationshipManager && login && m_broadcast.Subscribe(HostContext(), kGlobalBroadcastId);
    if (Manager() && !m_identoEvents.Subscribe(HostContext(), kIdentoManagerGlobalId))
        LogError(u"SNSGameProxy::Initialize the own-player manager's events could not be subscribed");
    bool read = false;
    if (subscribed) {
        TelluBaseUserInfo info;
        // Any answer but 1 counts as unread and leaves m_ownUin as it was, 0 in a new object.
        read = login->GetBaseUserInfo(info.data()) == 1;
        if (read)
            m_ownUin = info.Get<TelluBaseUserInfo::Uin>();
        else
            LogError(u"SNSGameProxy::Initialize the base user information could not be read");
    }
    // Must follow the reading of m_ownUin: FillEntry finds the player's table by that UIN, and
    // OwnPlaymate the playmate that takes the list.
    RebuildGameList();
    PushOwnRecord();
    return subscribed && read;
}

void CSNSGameProxy::Uninitialize() {
    // The subscriptions end before the pointer is cleared, so no event starts a rebuild halfway
    // through. m_games and m_ownUin keep their values.
    m_identoEvents.Reset();
    m_broadcast.Reset();
    // Borrowed: its owner may release it right after this.
    m_relationships = nullptr;
}

// --- The own records ------------------------------------------------------------------------------

uint32_t CSNSGameProxy::OwnStatusFlags(IIdentoManager* manager) {
    if (!manager) return 0;
    uint32_t flags = 0;
    const int32_t faceType = manager->GetFaceType();
    if (faceType == 2) flags |= kFaceType2Flag;
    if (faceType == 1) flags |= kFaceType1Flag;
    if (manager->IsLumoraSuperPlayer()) {
        ISelfVipInfoHelper* helper = manager->GetSelfVipInfoHelper();
        // Without a helper the level counts as 0, which becomes 7 below: the VIP flag is still
        // set, just without a level from 1 to 6.
        const int32_t level = helper ? helper->GetVipLevel() : 0;
        const uint32_t bits = level >= 1 && level <= 6 ? static_cast<uint32_t>(level) : kUnknownVipLevel;
        flags |= kGameVipFlag | (bits << kVipLevelShift);
    }
    return flags;
}

bool CSNSGameProxy::FillSelfGameInfo(PlaymateInfo* info) {
    IIdentoManager* manager = Manager();
    if (!info || !manager) return false;
    IdentoBriefInfo brief;
    manager->GetBaseBlock128(brief.data());
    info->Set<PlaymateInfo::Uin>(brief.Get<IdentoBriefInfo::Uin>());
    // Only the low 16 bits of the face id fit: 0x10005 becomes 5.
    info->Set<PlaymateInfo::FaceCode>(static_cast<uint16_t>(brief.Get<IdentoBriefInfo::FaceId>()));
    info->SetText<PlaymateInfo::SocialNick>(brief.GetText<IdentoBriefInfo::NickName>().substr(0, kSelfNickUnits));
    info->Set<PlaymateInfo::Flags>(OwnStatusFlags(manager));
    return true;
}

int32_t CSNSGameProxy::UpdateGameEntries(StatusRecord* record) {
    if (!record) return 0;
    // Bounds the copy below to the entries a record holds, whatever count the list carries.
    const uint16_t count = std::min<uint16_t>(m_games.Get<GameStatusDetailList::Count>(), kMaxRooms);
    record->Set<StatusRecord::Count>(static_cast<int16_t>(count));
    // The source advances by a whole detail and the target by one entry, so the name and place
    // texts are left out. This relies on the entry lying at the very start of each detail.
    for (uint16_t i = 0; i < count; ++i)
        std::memcpy(record->data() + StatusRecord::Entries::kOffset + i * GameStatusEntry::kSize,
                    m_games.data() + GameStatusDetailList::kDetailOffset + i * GameStatusDetail::kSize,
                    GameStatusEntry::kSize);
    // The status word is left to the caller; RebuildGameList sets it after this call.
    record->Set<StatusRecord::Uin>(m_ownUin);
    return 1;
}

// Null before Initialize, after Uninitialize, and when no playmate has the own UIN.
ISNSPlaymate* CSNSGameProxy::OwnPlaymate() {
    return m_relationships ? m_relationships->FindPlaymate(m_ownUin) : nullptr;
}

void CSNSGameProxy::PushOwnRecord() {
    PlaymateInfo info;
    // Without the own player there is nothing to push: a zeroed record would wipe the playmate.
    if (!FillSelfGameInfo(&info)) return;
    if (ISNSPlaymate* own = OwnPlaymate()) own->SetPlaymateInfo(&info);
}

// --- The own game list ---------------------------------------------------------------------------

void CSNSGameProxy::OnGlobalEvent(uint32_t eventId, uint32_t, uint32_t, uint32_t c) {
    // Events 2, 6 and 7 rebuild whatever c holds, 3 and 4 only when c is 1: event 3 with c = 0
    // does nothing.
    const bool rebuild = eventId == 2 || eventId == 6 || eventId == 7 || ((eventId == 3 || eventId == 4) && c == 1);
    if (rebuild) RebuildGameList();
}

// Each stage is written into the detail as soon as it is known, so a later failure keeps the
// earlier ones. RebuildGameList logs the failure and lists the entry all the same.
bool CSNSGameProxy::FillEntry(IGameRoom* room, GameStatusDetail* detail) {
    GameStatusEntry entry;
    const uint16_t serverId = room->GetServerId();
    const uint16_t roomId = room->GetRoomId();
    const uint16_t gameId = room->GetDirGameId();
    entry.Set<GameStatusEntry::DirKey1>(serverId);
    entry.Set<GameStatusEntry::DirKey2>(roomId);
    entry.Set<GameStatusEntry::GameId>(static_cast<int16_t>(gameId));
    // Stored now with the ids alone and again once the table is known. If the name or the table is
    // not found, the entry keeps its ids with table, seat and kind at 0.
    detail->SetRecord<GameStatusDetail::Entry>(entry);

    char16_t name[kGameNameUnits] = {};
    const bool named = GetGameNameFromGameID(name, static_cast<int32_t>(kGameNameUnits), gameId);
    detail->SetText<GameStatusDetail::GameName>(TextOf(name, kGameNameUnits));
    if (!named) return false;

    uint16_t tableId = kNoId;
    if (room->IsSelfWithoutTable()) {
        entry.Set<GameStatusEntry::Byte10>(kNoSeat);
        entry.Set<GameStatusEntry::StateKind>(kInRoomKind);
    } else {
        IGameTable* table = room->FindTableOfPlayer(m_ownUin);
        if (!table) return false;
        // The table number is cut to 16 bits for the lookup, so 0x5000C asks for 12. The value
        // found, not the number, goes into the entry and the place text.
        tableId = room->GetTableValue(static_cast<uint16_t>(table->GetTableNumber()));
        entry.Set<GameStatusEntry::Byte10>(table->GetPlayerSeat());
        entry.Set<GameStatusEntry::StateKind>(table->GetPlayerStateKind());
    }
    entry.Set<GameStatusEntry::TableNumber>(static_cast<int16_t>(tableId));
    detail->SetRecord<GameStatusDetail::Entry>(entry);

    char16_t place[kPlaceTextUnits] = {};
    // Without a table tableId is still kNoId, and the description then carries no table number.
    const bool described = GetRoomDescription(place, static_cast<int32_t>(kPlaceTextUnits), serverId, roomId, tableId);
    detail->SetText<GameStatusDetail::PlaceText>(TextOf(place, kPlaceTextUnits));
    return described;
}

void CSNSGameProxy::RebuildGameList() {
    auto* rooms = GetGlobalObject<IMainServerRoomCollection>(kMainServerRoomCollectionGlobalId);
    // Leaves before m_games is reset, so the last list stays when the room collection is gone.
    if (!rooms) return;
    m_games = GameStatusDetailList{};
    // A negative count becomes 0 and a larger one kMaxRooms, which bounds the writes into m_games
    // below.
    const int32_t count = std::clamp(rooms->GetRoomCount(), 0, kMaxRooms);
    m_games.Set<GameStatusDetailList::Count>(static_cast<uint16_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        IGameRoom* room = rooms->GetRoomAt(i);
        // A null room leaves its slot zeroed but counted, so each entry keeps the hall's index.
        if (!room) continue;
        GameStatusDetail detail;
        if (!FillEntry(room, &detail)) LogError(u"GetRoomGameStatus() Failed");
        std::memcpy(m_games.data() + GameStatusDetailList::kDetailOffset + i * GameStatusDetail::kSize, detail.data(),
                    GameStatusDetail::kSize);
    }

    // m_games is complete here, so GetSelfStatusRecord shows the new list even without an own
    // playmate; only the hand-over and the event need one.
    ISNSPlaymate* own = OwnPlaymate();
    if (!own) return;
    StatusRecord record;
    (void)UpdateGameEntries(&record);
    // Keeps the playmate's current status bits and adds the list bit: 0x0001 becomes 0x4001.
    record.Set<StatusRecord::Status>(static_cast<uint16_t>(static_cast<uint16_t>(own->GetStatus()) | kGameListValid));
    own->UpdateStatus(&record);
    // Comes last, so a sink that reads the playmate or GetSelfStatusRecord finds the new list.
    FireEvent(&ISNSGameProxyEvent::OnGameInfoChanged);
}

// --- Entering games --------------------------------------------------------------------------------

int32_t CSNSGameProxy::JoinGame(const GameStatusEntry* status) {
    // The result is 0 on each path, so it does not tell whether a task was started.
    if (!status) return 0;
    auto* tasks = GetGlobalObject<IGameEntryTaskManager>(kGameEntryTaskManagerGlobalId);
    if (!tasks) {
        LogError(u"SNSGameProxy::JoinGame the hall has no game-entry tasks");
        return 0;
    }
    const uint16_t gameId = static_cast<uint16_t>(status->Get<GameStatusEntry::GameId>());
    const uint16_t serverId = status->Get<GameStatusEntry::DirKey1>();
    const uint16_t roomId = status->Get<GameStatusEntry::DirKey2>();
    const int32_t table = EntryTable(static_cast<uint16_t>(status->Get<GameStatusEntry::TableNumber>()));
    // The task number is not looked at: the hall tells the player itself when entering fails.
    switch (status->Get<GameStatusEntry::StateKind>()) {
        // Kinds 2 and 3 enter the table and ask for no particular seat.
        case 2:
        case 3:
            (void)tasks->EnterTable(kOwnerNone, gameId, serverId, roomId, table, kAnySeat, kNoOption, 0);
            break;
        // Kinds 4 and 6 watch the table from the position that the status carries in Byte10.
        case 4:
        case 6:
            (void)tasks->WatchTable(kOwnerNone, gameId, serverId, roomId, table,
                                    status->Get<GameStatusEntry::Byte10>());
            break;
        // Other kinds, such as 1 or 5, enter the room only and the table is ignored.
        default:
            (void)tasks->EnterRoom(kOwnerNone, gameId, serverId, roomId, kNoOption, 0);
            break;
    }
    return 0;
}

// Unlike JoinGame it passes the table id on without the modulo, and it reports whether the hall
// took the task.
bool CSNSGameProxy::DoOnAcceptInvite(int32_t owner, uint16_t serverId, uint16_t roomId, uint16_t tableId,
                                     uint16_t gameId) {
    // Starts as failed, so an unknown server or room and a missing task manager end in the same
    // log line as a refusal by the hall.
    uint32_t task = kGameEntryTaskFailed;
    if (serverId != kNoId && roomId != kNoId) {
        if (auto* tasks = GetGlobalObject<IGameEntryTaskManager>(kGameEntryTaskManagerGlobalId))
            task = tableId == kNoId
                       ? tasks->EnterRoom(owner, gameId, serverId, roomId, kNoOption, 0)
                       : tasks->EnterTable(owner, gameId, serverId, roomId, tableId, kAnySeat, kNoOption, 0);
    }
    if (task != kGameEntryTaskFailed) return true;
    LogError(u"DoOnAcceptInvite(ServerID:%d, RoomID:%d, TableID:%d) 添加任务失败", static_cast<int16_t>(serverId),
             static_cast<int16_t>(roomId), static_cast<int16_t>(tableId));
    return false;
}

// --- Texts -------------------------------------------------------------------------------------------

bool CSNSGameProxy::GetGameNameFromGameID(char16_t* buffer, int32_t capacity, uint16_t gameId) {
    auto* provider = GetGlobalObject<IGameInfoProvider>(IGameInfoProvider::kGlobalId);
    GameInfoRecord info;
    info.Set<GameInfoRecord::Word0>(0);
    // The provider is asked last, after the arguments are checked. On failure the buffer is left
    // as it was.
    if (!buffer || capacity < 1 || !provider || !provider->GetGameInfo(gameId, info.data())) {
        LogError(u"GetGameNameFromGameID(gameid:%d) failed", gameId);
        return false;
    }
    const std::u16string name = info.GetText<GameInfoRecord::GameName>();
    PutText(buffer, static_cast<size_t>(capacity), name);
    LogTrace(u"GetGameNameFromGameID(gameid:%d gamename:%s) Success", gameId, buffer);
    return true;
}

bool CSNSGameProxy::GetRoomDescription(char16_t* buffer, int32_t capacity, uint16_t serverId, uint16_t roomId,
                                       uint16_t tableId) {
    if (!buffer || capacity < 1) return false;
    auto* directory = GetGlobalObject<IDirTreeModel>(IDirTreeModel::kGlobalId);
    if (!directory) return false;
    // The directory writes into our text, never past it, whatever the caller's capacity.
    const int32_t asked = std::min(capacity, kRoomTextUnits);
    char16_t text[kRoomTextUnits] = {};
    if (!directory->GetPlaceText(serverId, roomId, text, asked)) return false;
    std::u16string description = TextOf(text, static_cast<size_t>(asked));
    // Added in 32 bits, so 0xFFFF becomes 65536 instead of wrapping to 0.
    const uint32_t tableNumber = static_cast<uint32_t>(tableId) + 1;
    // Id 56 is shown as 57. No table, and 0xFFFE whose number would be 0xFFFF, leave the room text
    // alone.
    if (tableId < kNoId && tableNumber < kNoId) {
        const std::u16string format = framework_detail::ResourceText(kTableTextId);
        std::u16string suffix = crt::Format(format.c_str(), static_cast<int32_t>(tableNumber));
        // The suffix is held to 127 units, then the whole text to 511: a room text of 500 units
        // leaves 11 for the suffix.
        if (suffix.size() > kTableTextUnits - 1) suffix.resize(kTableTextUnits - 1);
        description += suffix;
        if (description.size() > static_cast<size_t>(kRoomTextUnits - 1)) description.resize(kRoomTextUnits - 1);
    }
    PutText(buffer, static_cast<size_t>(capacity), description);
    return true;
}

bool CSNSGameProxy::GetRoomGameStatus(uint8_t statusKind, char16_t* buffer, int32_t capacity) {
    // A refused kind leaves the buffer untouched.
    if (!buffer || capacity < 1 || statusKind < 1 || statusKind > kLastStateKind) return false;
    // Each text is read into 12 units, and never more than the caller holds.
    const std::u16string text = framework_detail::ResourceText(kFirstStateTextId + statusKind - 1);
    PutText(buffer, std::min(static_cast<size_t>(capacity), kStateTextUnits), text);
    return true;
}
