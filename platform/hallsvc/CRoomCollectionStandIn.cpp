#include "platform/hallsvc/CRoomCollectionStandIn.h"

#include <algorithm>

namespace hallsvc {

CRoomCollectionStandIn* CRoomCollectionStandIn::InHall(lumora::Hall& hall,
                                                       std::unique_ptr<CRoomCollectionStandIn>& own) {
    IObject* existing = hall.Objects().GetGlobalObject(kMainServerRoomCollectionGlobalId);
    if (existing) return dynamic_cast<CRoomCollectionStandIn*>(existing);
    own = std::make_unique<CRoomCollectionStandIn>();
    hall.Objects().RegisterGlobalObject(kMainServerRoomCollectionGlobalId, own.get());
    return own.get();
}

class CRoomStandIn::Player final : public TServiceObject<IRoomPlayer> {
public:
    explicit Player(const RoomPlayerEntry& entry) : m_entry(entry) {}
    uint32_t GetUin() override { return m_entry.uin; }
    uint16_t GetTableNumber() override { return m_entry.table; }
    uint8_t GetSeat() override { return m_entry.seat; }
    int32_t GetState() override { return m_entry.state; }
    bool IsExcluded() override { return m_entry.excluded; }

private:
    RoomPlayerEntry m_entry;
};

class CRoomStandIn::Iterator final : public IRoomPlayerIterator {
public:
    explicit Iterator(CRoomStandIn& room) : m_room(room) {}
    virtual ~Iterator() = default;
    IRoomPlayer* Next() override {
        if (m_next >= m_room.m_players.size()) return nullptr;
        ++m_room.m_handedOut;
        return m_room.m_players[m_next++].get();
    }
    void Release() override {
        --m_room.m_openIterators;
        delete this;
    }

private:
    CRoomStandIn& m_room;
    size_t m_next = 0;
};

class CRoomStandIn::PlayerList final : public TServiceObject<IRoomPlayerList> {
public:
    explicit PlayerList(CRoomStandIn& room) : m_room(room) {}
    IRoomPlayerIterator* CreateIterator() override {
        ++m_room.m_openIterators;
        ++m_room.m_iteratorsMade;
        return new Iterator(m_room);
    }
    IRoomPlayer* GetSelf() override {
        for (auto& player : m_room.m_players)
            if (m_room.m_ownUin && player->GetUin() == m_room.m_ownUin) return player.get();
        return nullptr;
    }
    void ReleaseIterator(IRoomPlayerIterator* iterator) override {
        if (iterator) iterator->Release();
    }

private:
    CRoomStandIn& m_room;
};

class CRoomStandIn::StateComponent final : public TServiceObject<IRoomStateComponent> {
public:
    explicit StateComponent(CRoomStandIn& room) : m_room(room) {}
    bool IsExcluded() override { return m_room.m_stopAfter >= 0 && m_room.m_handedOut >= m_room.m_stopAfter; }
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
    void Reserved26() override {}
    void Reserved27() override {}
    void Reserved28() override {}
    void Reserved29() override {}
    void Reserved30() override {}
    void Reserved31() override {}
    void Reserved32() override {}
    void Reserved33() override {}
    void Reserved34() override {}
    void Reserved35() override {}
    void Reserved36() override {}
    void Reserved37() override {}
    void Reserved38() override {}
    void Reserved39() override {}
    void Reserved40() override {}
    void Reserved41() override {}
    void Reserved42() override {}
    void Reserved43() override {}
    void Reserved44() override {}
    void Reserved45() override {}
    void Reserved46() override {}
    void Reserved47() override {}
    void Reserved48() override {}
    void Reserved49() override {}
    void Reserved50() override {}
    int32_t IsTopTipBlocked() override { return m_room.m_topTipBlocked; }

private:
    CRoomStandIn& m_room;
};

class CRoomStandIn::ChampionshipComponent final : public TServiceObject<IRoomChampionshipComponent> {
public:
    void OnChampionshipInfo(const void* record, uint32_t length) override {
        Keep(ChampionshipDelivery::kInfo, record, length);
    }
    void OnChampionshipNotify(const void* record, uint32_t length) override {
        Keep(ChampionshipDelivery::kNotify, record, length);
    }
    void OnMatchInfo(const void* record, uint32_t length) override {
        Keep(ChampionshipDelivery::kMatchInfo, record, length);
    }
    std::vector<ChampionshipDelivery> deliveries;

private:
    void Keep(ChampionshipDelivery::Kind kind, const void* record, uint32_t length) {
        ChampionshipDelivery delivery;
        delivery.kind = kind;
        delivery.record = record;
        const auto* bytes = static_cast<const uint8_t*>(record);
        if (bytes) delivery.bytes.assign(bytes, bytes + length);
        deliveries.push_back(std::move(delivery));
    }
};

class CRoomStandIn::AdvertisementDisplay final : public TServiceObject<IRoomAdvertisementDisplay> {
public:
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
    void ShowTopTip(const RoomTopTipRecord* record) override {
        if (record) tips.push_back(*record);
    }
    std::vector<RoomTopTipRecord> tips;
};

CRoomStandIn::CRoomStandIn()
    : m_list(std::make_unique<PlayerList>(*this)),
      m_state(std::make_unique<StateComponent>(*this)),
      m_championship(std::make_unique<ChampionshipComponent>()),
      m_advertisement(std::make_unique<AdvertisementDisplay>()) {}

CRoomStandIn::~CRoomStandIn() = default;

IObject* CRoomStandIn::GetComponent(uint32_t componentId) {
    if (componentId == kRoomPlayerListComponent && m_hasPlayerList) return m_list.get();
    if (componentId == kRoomStateComponent && m_hasStateComponent) return m_state.get();
    if (componentId == kRoomChampionshipComponent && m_hasChampionship) return m_championship.get();
    if (componentId == kRoomAdvertisementDisplayComponent && m_hasAdvertisement) return m_advertisement.get();
    return nullptr;
}

uint16_t CRoomStandIn::GetTableValue(uint16_t number) {
    auto it = m_tableValues.find(number);
    return it == m_tableValues.end() ? 0xFFFF : it->second;
}

IGameTable* CRoomStandIn::FindTableOfPlayer(uint32_t uin) {
    tableLookups.push_back(uin);
    auto it = m_tables.find(uin);
    return it == m_tables.end() ? nullptr : it->second.get();
}

void CRoomStandIn::SetTableOf(uint32_t uin, uint32_t number, uint8_t seat, uint8_t stateKind) {
    m_tables[uin] = std::make_unique<CTableStandIn>(number, seat, stateKind);
}

const std::vector<ChampionshipDelivery>& CRoomStandIn::ChampionshipDeliveries() const {
    return m_championship->deliveries;
}

const std::vector<RoomTopTipRecord>& CRoomStandIn::TopTips() const { return m_advertisement->tips; }

void CRoomStandIn::AddPlayer(const RoomPlayerEntry& entry) { m_players.push_back(std::make_unique<Player>(entry)); }

IGameRoom* CRoomCollectionStandIn::FindRoom(uint16_t key, uint32_t value1, uint32_t value2) {
    lookups.push_back({key, value1, value2});
    auto it = m_rooms.find({key, value1, value2});
    return it == m_rooms.end() ? nullptr : it->second.get();
}

IGameRoom* CRoomCollectionStandIn::GetRoomAt(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= m_order.size()) return nullptr;
    return m_order[static_cast<size_t>(index)];
}

IGameRoom* CRoomCollectionStandIn::FindRoomById(uint32_t roomId) {
    idLookups.push_back(roomId);
    for (auto& entry : m_rooms)
        if (roomId != 0 && entry.second->RoomId() == roomId) return entry.second.get();
    return nullptr;
}

IGameRoom* CRoomCollectionStandIn::FindRoomElsewhere(uint16_t key, uint32_t value1, uint32_t value2) {
    elsewhereLookups.push_back({key, value1, value2});
    auto it = m_elsewhere.find({key, value1, value2});
    return it == m_elsewhere.end() ? nullptr : it->second.get();
}

CRoomStandIn& CRoomCollectionStandIn::Add(Rooms& rooms, uint16_t key, uint32_t value1, uint32_t value2) {
    auto& room = rooms[{key, value1, value2}];
    if (!room) room = std::make_unique<CRoomStandIn>();
    return *room;
}

CRoomStandIn& CRoomCollectionStandIn::AddRoom(uint16_t key, uint32_t value1, uint32_t value2) {
    const bool known = m_rooms.count({key, value1, value2}) != 0;
    CRoomStandIn& room = Add(m_rooms, key, value1, value2);
    if (known) return room;
    m_order.push_back(&room);
    m_producer.Fire(&IMainServerRoomCollectionEvent::OnRoomAdded, static_cast<IGameRoom*>(&room));
    return room;
}

bool CRoomCollectionStandIn::RemoveRoom(uint16_t key, uint32_t value1, uint32_t value2) {
    auto it = m_rooms.find({key, value1, value2});
    if (it == m_rooms.end()) return false;
    CRoomStandIn* room = it->second.get();
    m_producer.Fire(&IMainServerRoomCollectionEvent::OnRoomRemoved, static_cast<IGameRoom*>(room));
    // A sink may have removed rooms meanwhile: look the room up again before it goes.
    m_order.erase(std::remove(m_order.begin(), m_order.end(), room), m_order.end());
    it = m_rooms.find({key, value1, value2});
    if (it != m_rooms.end()) m_rooms.erase(it);
    return true;
}

CRoomStandIn& CRoomCollectionStandIn::AddRoomElsewhere(uint16_t key, uint32_t value1, uint32_t value2) {
    return Add(m_elsewhere, key, value1, value2);
}

}  // namespace hallsvc
