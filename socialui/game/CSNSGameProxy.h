#pragma once
// The social features' window onto the hall's games and rooms: game names, room descriptions and
// status texts, joining a playmate's game and entering an accepted invitation's room or table
// through the hall's game-entry tasks (0x70029), and the own game list, rebuilt from the hall's
// rooms (0x7003) on its broadcasts and handed to the own playmate so that the social panel shows
// what the user plays.
//
//   ISNSGameProxy* proxy = ...;            // made by class id 0x9085
//   proxy->Initialize(relationships);       // borrowed; rebuilds and pushes the own record
//   proxy->JoinGame(&status);               // a playmate's game
//   proxy->Uninitialize();                  // leaves its events; never touches the manager
#include <cstdint>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/IIdentoManagerEvent.h"
#include "platform/sdk/IGlobalEventBroadcastEvent.h"
#include "social/interfaces/ISNSGameProxy.h"
#include "social/interfaces/ISNSGameProxyEvent.h"
#include "social/interfaces/PlaymateRecords.h"

class IGameRoom;
class IIdentoManager;
class ISNSPlaymate;

class CSNSGameProxy final
    : public ILogicObjectImpl<kSNSGameProxyClassId, 1, CSNSGameProxy,
                              IEventProducerImpl<CSNSGameProxy, ISNSGameProxyEvent, ISNSGameProxy>> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSGameProxy";

    // The room description's text, and the most rooms the own game list holds.
    static constexpr int32_t kRoomTextUnits = 512;
    static constexpr int32_t kMaxRooms = kMaxGameStatusEntries;

    bool Initialize(ISNSRelationshipManager* relationshipManager) override;
    void Uninitialize() override;
    bool FillSelfGameInfo(PlaymateInfo* info) override;
    int32_t UpdateGameEntries(StatusRecord* record) override;
    int32_t JoinGame(const GameStatusEntry* status) override;
    bool DoOnAcceptInvite(int32_t owner, uint16_t serverId, uint16_t roomId, uint16_t tableId,
                          uint16_t gameId) override;
    bool GetGameNameFromGameID(char16_t* buffer, int32_t capacity, uint16_t gameId) override;
    bool GetRoomDescription(char16_t* buffer, int32_t capacity, uint16_t serverId, uint16_t roomId,
                            uint16_t tableId) override;
    bool GetRoomGameStatus(uint8_t statusKind, char16_t* buffer, int32_t capacity) override;
    const GameStatusDetailList* GetSelfStatusRecord() override { return &m_games; }
    int32_t OnRegister() override { return 1; }

    // The own status flags of the social record: face type, game VIP and its level.
    static uint32_t OwnStatusFlags(IIdentoManager* manager);

private:
    class BroadcastSink final : public Sink<IGlobalEventBroadcastEvent> {
    public:
        using Sink::Sink;
        void OnGlobalEvent(uint32_t eventId, uint32_t a, uint32_t b, uint32_t c) override {
            owner().OnGlobalEvent(eventId, a, b, c);
        }
    };
    class IdentoSink final : public Sink<IIdentoManagerEvent> {
    public:
        using Sink::Sink;
        void OnChangeAvatarInfoResult(uint32_t, uint32_t) override { owner().PushOwnRecord(); }
    };

    void OnGlobalEvent(uint32_t eventId, uint32_t a, uint32_t b, uint32_t c);
    // Rebuilds the own game list from the hall's rooms and hands it to the own playmate.
    void RebuildGameList();
    // Fills one entry from its room; false (what was filled stays) when a step fails.
    bool FillEntry(IGameRoom* room, GameStatusDetail* detail);
    // The own base record into the own playmate.
    void PushOwnRecord();
    ISNSPlaymate* OwnPlaymate();
    IIdentoManager* Manager() const;

    GameStatusDetailList m_games;  // count, then the entries; zeroed at each rebuild
    uint32_t m_ownUin = 0;
    ISNSRelationshipManager* m_relationships = nullptr;  // borrowed from Initialize

    BroadcastSink m_broadcastSink{this};
    IdentoSink m_identoSink{this};
    GlobalSubscription m_broadcast{&m_broadcastSink};
    // Through the event centre: the manager may be gone before this object is uninitialised, and
    // the centre then no longer hands its producer out.
    GlobalSubscription m_identoEvents{&m_identoSink};
};
