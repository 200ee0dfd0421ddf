/*
 * Fills the hall with sample places, games and a seat for the own player, then shows how the own
 * game list looks after a move. The constructor reads the games file and registers the directory
 * and the game information, which stay until the destructor. Run reads the room file to seat the
 * player, asks the social root for the move, broadcasts that the room changed, and reads the list
 * back. The two room values read while seating are the ones the broadcast carries.
 */
#include "host/runs/socialui/GameProxyHostRun.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/crt/WideFormat.h"
#include "platform/hallsvc/CDirTreeModelStandIn.h"
#include "platform/hallsvc/CGameInfoProviderStandIn.h"
#include "platform/hallsvc/CRoomCollectionStandIn.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IGlobalEventBroadcastEvent.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/winfile/ProfileString.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/PlaymateRecords.h"

namespace gameproxy_host {

namespace {

constexpr const char16_t* kGamesFile = u"C:\\Config\\SampleGames.ini";
constexpr const char16_t* kRoomFile = u"C:\\Config\\SampleRoom.ini";
// Bounds each numbered series of sections, so a file with more entries is read up to number 32.
constexpr int kMaxEntries = 32;
constexpr uint32_t kRoomsChanged = 2;  // the broadcast after which the hall's rooms changed

// A missing file, section or key reads as 0, and the loops below take that 0 as the end of the
// series. An entry therefore cannot use 0 as its id or number.
uint32_t ReadInt(const char16_t* file, const std::u16string& section, const char16_t* key) {
    return win::GetPrivateProfileIntW(section.c_str(), key, 0, file);
}

// The buffer holds 259 characters and the terminator; longer text is cut. A missing key gives an
// empty text.
std::u16string ReadText(const char16_t* file, const std::u16string& section, const char16_t* key) {
    char16_t buffer[260] = {};
    win::GetPrivateProfileStringW(section.c_str(), key, u"", buffer, 260, file);
    return buffer;
}

}  // namespace

GameProxyRun::GameProxyRun(lumora::Hall& hall) : Step("own game list"), m_hall(hall) { LoadSampleGames(); }

// The pointers are set only for what this run registered. Unregistering happens in the body,
// before the members are destroyed, so the hall is not left pointing at freed objects.
GameProxyRun::~GameProxyRun() {
    if (m_directory) m_hall.Objects().UnregisterGlobalObject(IDirTreeModel::kGlobalId);
    if (m_games) m_hall.Objects().UnregisterGlobalObject(IGameInfoProvider::kGlobalId);
}

// Places 1, 2, ... and games 1, 2, ... up to the first without its keys.
void GameProxyRun::LoadSampleGames() {
    // A directory the hall already has is kept as it is, and the places in the file are then not
    // read.
    if (!m_hall.Objects().GetGlobalObject(IDirTreeModel::kGlobalId)) {
        m_directory = std::make_unique<hallsvc::CDirTreeModelStandIn>();
        for (int i = 1; i <= kMaxEntries; ++i) {
            const std::u16string section = crt::Format(u"Place%d", i);
            const uint32_t server = ReadInt(kGamesFile, section, u"Server");
            const uint32_t room = ReadInt(kGamesFile, section, u"Room");
            // The sections must be numbered without a gap: with Place1, Place2 and Place4, the
            // last is not reached. A place with only one of the two keys also ends the series.
            if (!server || !room) break;
            m_directory->SetPlaceText(static_cast<uint16_t>(server), static_cast<uint16_t>(room),
                                      ReadText(kGamesFile, section, u"Text"));
        }
        // Registered only once filled, so whoever looks it up finds the full list.
        m_hall.Objects().RegisterGlobalObject(IDirTreeModel::kGlobalId, m_directory.get());
    }
    if (!m_hall.Objects().GetGlobalObject(IGameInfoProvider::kGlobalId)) {
        m_games = std::make_unique<hallsvc::CGameInfoProviderStandIn>();
        for (int i = 1; i <= kMaxEntries; ++i) {
            const std::u16string section = crt::Format(u"Game%d", i);
            const uint32_t id = ReadInt(kGamesFile, section, u"Id");
            if (!id) break;
            m_games->SetGameName(static_cast<uint16_t>(id), ReadText(kGamesFile, section, u"Name"));
        }
        m_hall.Objects().RegisterGlobalObject(IGameInfoProvider::kGlobalId, m_games.get());
    }
}

// Fills both values even when it answers false. It answers true as soon as the room is found; if
// no Player section carries the own number, the room gets its place but nobody is seated.
bool GameProxyRun::PlaceOwnPlayer(uint32_t ownUin, uint32_t* value1, uint32_t* value2) {
    auto* rooms = dynamic_cast<hallsvc::CRoomCollectionStandIn*>(
        m_hall.Objects().GetGlobalObject(kMainServerRoomCollectionGlobalId));
    *value1 = ReadInt(kRoomFile, u"Room", u"Value1");
    *value2 = ReadInt(kRoomFile, u"Room", u"Value2");
    // The first key is the upper half of the first value: 0x00030007 would look under 3.
    IGameRoom* found = rooms ? rooms->FindRoom(static_cast<uint16_t>(*value1 >> 16), *value1, *value2) : nullptr;
    auto* room = dynamic_cast<hallsvc::CRoomStandIn*>(found);
    if (!room) return false;
    room->SetPlace(static_cast<uint16_t>(ReadInt(kRoomFile, u"Room", u"Server")),
                   static_cast<uint16_t>(ReadInt(kRoomFile, u"Room", u"DirRoom")),
                   static_cast<uint16_t>(ReadInt(kRoomFile, u"Room", u"Game")));
    for (int i = 1; i <= kMaxEntries; ++i) {
        const std::u16string section = crt::Format(u"Player%d", i);
        const uint32_t uin = ReadInt(kRoomFile, section, u"Uin");
        if (!uin) break;
        // Other players' sections are passed over; the search goes on until the own number or the
        // end of the series.
        if (uin != ownUin) continue;
        const uint32_t table = ReadInt(kRoomFile, section, u"Table");
        room->SetTableOf(uin, table, static_cast<uint8_t>(ReadInt(kRoomFile, section, u"Seat")),
                         static_cast<uint8_t>(ReadInt(kRoomFile, u"Room", u"OwnKind")));
        // The table gets its own number as its value, so table 5 is given the value 5.
        room->SetTableValue(static_cast<uint16_t>(table), static_cast<uint16_t>(table));
    }
    return true;
}

// Each step of the lookup may yield null, which carries through to the single check of the
// playmate. The answer is text in every case, so the caller can append it without a check.
std::string GameProxyRun::OwnList(ISNSSystem* sns, uint32_t ownUin) {
    ISNSCrossQuery* query = sns ? sns->GetSNSCrossQuery() : nullptr;
    ISNSRelationshipManager* manager = query ? query->GetRelationshipManager() : nullptr;
    ISNSPlaymate* own = manager ? manager->FindPlaymate(ownUin) : nullptr;
    if (!own) return "the own player is no playmate: no list";
    GameStatusDetailList list;
    if (!own->GetGameStatusDetailList(&list)) return "the own playmate holds no games";
    std::string text = "the own playmate holds " + std::to_string(list.Get<GameStatusDetailList::Count>()) + ":";
    // The heading gives the count as the record holds it, while the loop also stops at the number
    // of entries the record has room for.
    for (int i = 0; i < list.Get<GameStatusDetailList::Count>() && i < kMaxGameStatusEntries; ++i) {
        GameStatusDetail detail;
        // The entries lie one after another behind the offset, so entry 2 starts at the offset
        // plus twice the entry size. Each is copied out to be read through its own record type.
        std::memcpy(detail.data(), list.data() + GameStatusDetailList::kDetailOffset + i * GameStatusDetail::kSize,
                    GameStatusDetail::kSize);
        const auto entry = detail.GetRecord<GameStatusDetail::Entry, GameStatusEntry>();
        // The number is signed because -1 marks a player who is in the room but at no table.
        const int16_t table = entry.Get<GameStatusEntry::TableNumber>();
        text += "\n  server " + std::to_string(entry.Get<GameStatusEntry::DirKey1>()) + ", room " +
                std::to_string(entry.Get<GameStatusEntry::DirKey2>()) + ", " +
                (table == -1 ? std::string("no table") : "table id " + std::to_string(table)) + ", game " +
                std::to_string(entry.Get<GameStatusEntry::GameId>()) + " " +
                win::Utf16ToUtf8(detail.GetText<GameStatusDetail::GameName>()) + ": " +
                win::Utf16ToUtf8(detail.GetText<GameStatusDetail::PlaceText>());
    }
    return text;
}

void GameProxyRun::Run(ISNSSystem* sns, uint32_t ownUin, uint32_t uin, uint16_t from, uint16_t to) {
    if (!sns) {
        Note("no social root: no game proxy");
        return;
    }
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    // Seating comes before the move because it fills the two values that the broadcast below
    // needs; without a room there is nothing to announce.
    if (!PlaceOwnPlayer(ownUin, &value1, &value2)) {
        CouldNotRun("the own player is in no room (Config/SampleRoom.ini)");
        return;
    }
    bool moved = false;
    m_hall.Deliver([&] { moved = sns->UpdateRelationship(uin, from, to); });
    // A false answer is told and the run goes on, so the list is shown for a refused move too.
    Note("UpdateRelationship(" + tour::Player(uin) + ", group " + std::to_string(from) + " to " + std::to_string(to) +
         ") answers " + (moved ? "true: the move went out, and the social root made its game proxy for it" : "false"));
    // The broadcast is delivered in full before the list is read, so the list shows what its
    // listeners made of the change.
    m_hall.Deliver([&] {
        m_hall.Producer(lumora::kGlobalBroadcastEvents)
            .Fire(&IGlobalEventBroadcastEvent::OnGlobalEvent, kRoomsChanged, value1, value2, 0u);
    });
    Note("the hall's rooms changed (broadcast 2); " + OwnList(sns, ownUin));
}

}  // namespace gameproxy_host
