#pragma once
// Stand-in of the hall's main-server rooms (global 0x7003): rooms made by the test or the host
// program under their three keys, walked by index in the order added, each with its players, its
// place in the directory, the tables its players sit at, table values, component 200003 and the
// advertisement strip (10011), which keeps the top tips it is handed. The collection tells its
// sinks of each room added and removed, a room its own sinks of the user entering and leaving it.
// Iterators are counted so that a test can tell each one was given back.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/lumora/Hall.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/IGameRoom.h"
#include "platform/sdk/IGameRoomEvent.h"
#include "platform/sdk/IMainServerRoomCollection.h"
#include "platform/sdk/IMainServerRoomCollectionEvent.h"
#include "platform/sdk/IRoomAdvertisementDisplay.h"
#include "platform/sdk/IRoomChampionshipComponent.h"
#include "platform/sdk/IRoomPlayer.h"
#include "platform/sdk/IRoomPlayerIterator.h"
#include "platform/sdk/IRoomPlayerList.h"
#include "platform/sdk/IRoomStateComponent.h"

namespace hallsvc {

struct RoomPlayerEntry {
    uint32_t uin = 0;
    uint16_t table = 0;
    uint8_t seat = 0;
    int32_t state = kRoomPlayerPlaying;
    bool excluded = false;
};

// One record handed to a room's championship component (60001), in arrival order.
struct ChampionshipDelivery {
    enum Kind { kInfo, kNotify, kMatchInfo };
    Kind kind = kInfo;
    const void* record = nullptr;  // as handed over (valid only during the call)
    std::vector<uint8_t> bytes;    // a copy of the record's bytes
};

// A table as a room hands it out for one player: its number, his seat and what he does there.
class CTableStandIn final : public TServiceObject<IGameTable> {
public:
    CTableStandIn(uint32_t number, uint8_t seat, uint8_t stateKind)
        : m_number(number), m_seat(seat), m_stateKind(stateKind) {}
    void Reserved4() override {}
    void Reserved5() override {}
    void Reserved6() override {}
    void Reserved7() override {}
    void Reserved8() override {}
    void Reserved9() override {}
    void Reserved10() override {}
    void Reserved11() override {}
    void Reserved12() override {}
    void Reserved13() override {}
    void Reserved14() override {}
    void Reserved15() override {}
    void Reserved16() override {}
    void Reserved17() override {}
    void Reserved18() override {}
    void Reserved19() override {}
    void Reserved20() override {}
    void Reserved21() override {}
    void Reserved22() override {}
    void Reserved23() override {}
    void Reserved24() override {}
    void Reserved25() override {}
    uint32_t GetTableNumber() override { return m_number; }
    void Reserved27() override {}
    uint8_t GetPlayerSeat() override { return m_seat; }
    void Reserved29() override {}
    uint8_t GetPlayerStateKind() override { return m_stateKind; }

private:
    uint32_t m_number;
    uint8_t m_seat;
    uint8_t m_stateKind;
};

class CRoomStandIn final : public TServiceObject<IGameRoom>, public lumora::TProducerPart<IEventProducer> {
public:
    CRoomStandIn();
    ~CRoomStandIn() override;

    IObject* GetComponent(uint32_t componentId) override;
    uint16_t GetServerId() override { return m_serverId; }
    uint16_t GetRoomId() override { return m_dirRoomId; }
    uint16_t GetDirGameId() override { return m_dirGameId; }
    uint32_t GetGameId() override { return m_gameId; }
    void Reserved9() override {}
    void Reserved10() override {}
    void Reserved11() override {}
    void Reserved12() override {}
    // The table SetTableOf gave the UIN; every call is kept in tableLookups.
    IGameTable* FindTableOfPlayer(uint32_t uin) override;
    void Reserved14() override {}
    uint16_t GetTableValue(uint16_t number) override;
    void Reserved16() override {}
    void Reserved17() override {}
    int32_t IsSelfWithoutTable() override { return m_withoutTable ? 1 : 0; }
    void SetGameId(uint32_t gameId) { m_gameId = gameId; }
    // The directory's keys of the room and the game it files the room under (operations 5 to 7).
    void SetPlace(uint16_t serverId, uint16_t roomId, uint16_t dirGameId) {
        m_serverId = serverId;
        m_dirRoomId = roomId;
        m_dirGameId = dirGameId;
    }
    // The table the player of the UIN is at (replacing an earlier one); ClearTableOf takes it away.
    void SetTableOf(uint32_t uin, uint32_t number, uint8_t seat, uint8_t stateKind);
    void ClearTableOf(uint32_t uin) { m_tables.erase(uin); }
    void SetSelfWithoutTable(bool without) { m_withoutTable = without; }
    std::vector<uint32_t> tableLookups;

    // Players in the order the iterator walks them; the own player is one of them.
    void AddPlayer(const RoomPlayerEntry& entry);
    void SetOwnUin(uint32_t uin) { m_ownUin = uin; }
    void SetTableValue(uint16_t number, uint16_t table) { m_tableValues[number] = table; }
    // Component 200003 answers true once this many players were handed out (0: at once); -1 never.
    void SetStopAfter(int32_t players) { m_stopAfter = players; }
    void SetHasStateComponent(bool present) { m_hasStateComponent = present; }
    void SetHasPlayerList(bool present) { m_hasPlayerList = present; }
    // The id server records about the room carry (CRoomCollectionStandIn::FindRoomById); 0: none.
    void SetRoomId(uint32_t roomId) { m_roomId = roomId; }
    uint32_t RoomId() const { return m_roomId; }
    void SetHasChampionshipComponent(bool present) { m_hasChampionship = present; }
    // What component 60001 was handed.
    const std::vector<ChampionshipDelivery>& ChampionshipDeliveries() const;

    // The user got into the room, or left it: the room's sinks hear it.
    void Enter() { m_producer.Fire(&IGameRoomEvent::OnEnterRoomSuccessful, static_cast<IGameRoom*>(this)); }
    void Leave() { m_producer.Fire(&IGameRoomEvent::OnLeaveRoom, static_cast<IGameRoom*>(this)); }
    // What component 200003 answers at operation 51 (non-zero: the room takes no top tips).
    void SetTopTipBlocked(int32_t blocked) { m_topTipBlocked = blocked; }
    int32_t TopTipBlocked() const { return m_topTipBlocked; }
    void SetHasAdvertisementDisplay(bool present) { m_hasAdvertisement = present; }
    // Every record the advertisement strip was handed, in arrival order.
    const std::vector<RoomTopTipRecord>& TopTips() const;

    int32_t OpenIterators() const { return m_openIterators; }
    int32_t IteratorsMade() const { return m_iteratorsMade; }

private:
    class Player;
    class Iterator;
    class PlayerList;
    class StateComponent;
    class ChampionshipComponent;
    class AdvertisementDisplay;

    std::vector<std::unique_ptr<Player>> m_players;
    std::unique_ptr<PlayerList> m_list;
    std::unique_ptr<StateComponent> m_state;
    std::unique_ptr<ChampionshipComponent> m_championship;
    std::unique_ptr<AdvertisementDisplay> m_advertisement;
    std::map<uint16_t, uint16_t> m_tableValues;
    std::map<uint32_t, std::unique_ptr<CTableStandIn>> m_tables;
    uint16_t m_serverId = 0;
    uint16_t m_dirRoomId = 0;
    uint16_t m_dirGameId = 0;
    bool m_withoutTable = false;
    uint32_t m_ownUin = 0;
    int32_t m_stopAfter = -1;
    int32_t m_handedOut = 0;  // players handed out by all iterators
    int32_t m_openIterators = 0;
    int32_t m_iteratorsMade = 0;
    bool m_hasStateComponent = true;
    bool m_hasPlayerList = true;
    uint32_t m_roomId = 0;
    bool m_hasChampionship = true;
    uint32_t m_gameId = 0;
    int32_t m_topTipBlocked = 0;
    bool m_hasAdvertisement = true;
};

class CRoomCollectionStandIn final : public TServiceObject<IMainServerRoomCollection>,
                                     public lumora::TProducerPart<IEventProducer> {
public:
    CRoomCollectionStandIn() : TServiceObject(kMainServerRoomCollectionGlobalId) {}

    // The hall program's rooms: the collection registered as 0x7003 when it is one of these, else
    // `own`, made and registered (the caller unregisters it when it goes). Null when the hall's
    // collection is another one.
    static CRoomCollectionStandIn* InHall(lumora::Hall& hall, std::unique_ptr<CRoomCollectionStandIn>& own);

    void Reserved4() override {}
    void Reserved5() override {}
    void Reserved6() override {}
    // The rooms AddRoom made, in the order made; SetRoomCount makes the count answer another number.
    int32_t GetRoomCount() override {
        return m_countOverride ? *m_countOverride : static_cast<int32_t>(m_order.size());
    }
    IGameRoom* FindRoom(uint16_t key, uint32_t value1, uint32_t value2) override;
    IGameRoom* GetRoomAt(int32_t index) override;
    // The first room whose SetRoomId gave it this id; every call is kept in idLookups.
    IGameRoom* FindRoomById(uint32_t roomId) override;
    void Reserved11() override {}
    void Reserved12() override {}
    void Reserved13() override {}
    void Reserved14() override {}
    void Reserved15() override {}
    void Reserved16() override {}
    void Reserved17() override {}
    void Reserved18() override {}
    // The rooms AddRoomElsewhere made; every call is kept in elsewhereLookups.
    IGameRoom* FindRoomElsewhere(uint16_t key, uint32_t value1, uint32_t value2) override;

    // A new room is told to the collection's sinks (OnRoomAdded); a known one is answered again.
    CRoomStandIn& AddRoom(uint16_t key, uint32_t value1, uint32_t value2);
    // The sinks hear OnRoomRemoved while the room still exists; false when there is no such room.
    bool RemoveRoom(uint16_t key, uint32_t value1, uint32_t value2);
    // A count the hall answers whatever the rooms (a damaged hall's); std::nullopt: the rooms'.
    void SetRoomCount(std::optional<int32_t> count) { m_countOverride = count; }
    // A room only the second look-up (19) finds.
    CRoomStandIn& AddRoomElsewhere(uint16_t key, uint32_t value1, uint32_t value2);
    // Every room goes, each told to the sinks as removed first.
    void Clear() {
        for (CRoomStandIn* room : std::vector<CRoomStandIn*>(m_order))
            m_producer.Fire(&IMainServerRoomCollectionEvent::OnRoomRemoved, static_cast<IGameRoom*>(room));
        m_rooms.clear();
        m_order.clear();
        m_elsewhere.clear();
        m_countOverride.reset();
        lookups.clear();
        idLookups.clear();
        elsewhereLookups.clear();
    }

    struct Lookup {
        uint16_t key;
        uint32_t value1;
        uint32_t value2;
    };
    std::vector<Lookup> lookups;
    std::vector<uint32_t> idLookups;
    std::vector<Lookup> elsewhereLookups;

private:
    using Rooms = std::map<std::tuple<uint16_t, uint32_t, uint32_t>, std::unique_ptr<CRoomStandIn>>;
    static CRoomStandIn& Add(Rooms& rooms, uint16_t key, uint32_t value1, uint32_t value2);

    Rooms m_rooms;
    std::vector<CRoomStandIn*> m_order;  // the rooms of m_rooms in the order added
    Rooms m_elsewhere;
    std::optional<int32_t> m_countOverride;
};

}  // namespace hallsvc
