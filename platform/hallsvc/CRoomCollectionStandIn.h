#pragma once
// Stand-in of the hall's main-server rooms (global 0x7003): rooms made by the test or the host
// program under their three keys, each with its players, table values and component 200003.
// Iterators are counted so that a test can tell each one was given back.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/IGameRoom.h"
#include "platform/sdk/IMainServerRoomCollection.h"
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

class CRoomStandIn final : public TServiceObject<IGameRoom> {
public:
    CRoomStandIn();
    ~CRoomStandIn() override;

    IObject* GetComponent(uint32_t componentId) override;
    uint16_t GetTableValue(uint16_t number) override;
    void Reserved6() override {}
    void Reserved7() override {}
    uint32_t GetGameId() override { return m_gameId; }
    void SetGameId(uint32_t gameId) { m_gameId = gameId; }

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

    int32_t OpenIterators() const { return m_openIterators; }
    int32_t IteratorsMade() const { return m_iteratorsMade; }

private:
    class Player;
    class Iterator;
    class PlayerList;
    class StateComponent;
    class ChampionshipComponent;

    std::vector<std::unique_ptr<Player>> m_players;
    std::unique_ptr<PlayerList> m_list;
    std::unique_ptr<StateComponent> m_state;
    std::unique_ptr<ChampionshipComponent> m_championship;
    std::map<uint16_t, uint16_t> m_tableValues;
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
};

class CRoomCollectionStandIn final : public TServiceObject<IMainServerRoomCollection> {
public:
    CRoomCollectionStandIn() : TServiceObject(kMainServerRoomCollectionGlobalId) {}

    // The hall program's rooms: the collection registered as 0x7003 when it is one of these, else
    // `own`, made and registered (the caller unregisters it when it goes). Null when the hall's
    // collection is another one.
    static CRoomCollectionStandIn* InHall(lumora::Hall& hall, std::unique_ptr<CRoomCollectionStandIn>& own);

    void Reserved4() override {}
    void Reserved5() override {}
    void Reserved6() override {}
    void Reserved7() override {}
    IGameRoom* FindRoom(uint16_t key, uint32_t value1, uint32_t value2) override;
    // The first room whose SetRoomId gave it this id; every call is kept in idLookups.
    IGameRoom* FindRoomById(uint32_t roomId) override;
    void Reserved10() override {}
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

    CRoomStandIn& AddRoom(uint16_t key, uint32_t value1, uint32_t value2);
    // A room only the second look-up (19) finds.
    CRoomStandIn& AddRoomElsewhere(uint16_t key, uint32_t value1, uint32_t value2);
    void Clear() {
        m_rooms.clear();
        m_elsewhere.clear();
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
    Rooms m_elsewhere;
};

}  // namespace hallsvc
