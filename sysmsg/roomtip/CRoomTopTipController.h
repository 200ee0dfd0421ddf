#pragma once
// The control of the room top tips (0x9016), which has no display: it keeps every type-2 message
// for as long as it lives and hands each to the advertisement strip (room component 10011) of the
// game rooms the user enters, unless the room's component 200003 holds tips back. It follows the
// rooms through the hall's main-server rooms (global 0x7003) and each room's own events. Rooms
// entered before the first tip are remembered and get each tip as it comes; a room entered later
// gets the whole list at entry and is not remembered. Finalize leaves no sink behind, on the
// rooms either.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/framework/HolderGroup.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "platform/sdk/IGameRoomEvent.h"
#include "platform/sdk/IMainServerRoomCollectionEvent.h"
#include "platform/sdk/IRoomAdvertisementDisplay.h"
#include "sysmsg/interfaces/IRoomTopTipController.h"
#include "sysmsg/interfaces/ISystemMessageController.h"

class IGameRoom;

class CRoomTopTipController final
    : public ISystemMessageController,
      public ILogicObjectImpl<kRoomTopTipControllerClassId, 1, CRoomTopTipController, IRoomTopTipController> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CRoomTopTipController";
    static constexpr uint32_t kType = 2;

    void OnSystemMessage(const SystemMessageInfo* message) override;
    bool Initialize() override;
    void Finalize() override;

    // The strip's record of a tip: its content, and the second text of its first item as link.
    static RoomTopTipRecord RecordOf(const SystemMessageInfo& tip);

    size_t EnteredRoomCountForTesting() const { return m_entered.size(); }

private:
    class CollectionSink final : public Sink<IMainServerRoomCollectionEvent> {
    public:
        using Sink::Sink;
        void OnRoomAdded(IGameRoom* room) override { owner().OnRoomAdded(room); }
        void OnRoomRemoved(IGameRoom* room) override { owner().OnRoomRemoved(room); }
    };
    class RoomSink final : public Sink<IGameRoomEvent> {
    public:
        using Sink::Sink;
        void OnEnterRoomSuccessful(IGameRoom* room) override { owner().OnEnterRoom(room); }
        void OnRoomEventReserved2(IGameRoom*) override {}
        void OnLeaveRoom(IGameRoom* room) override { owner().OnLeaveRoom(room); }
    };
    // The subscriptions Finalize takes down: the rooms' first, then the collection's.
    struct Subscriptions {
        explicit Subscriptions(CRoomTopTipController& owner) : collection{&owner.m_collectionSink} {}
        ScopedSink<> collection;
        std::map<IGameRoom*, std::unique_ptr<ScopedSink<>>> rooms;
    };

    void OnRoomAdded(IGameRoom* room);
    void OnRoomRemoved(IGameRoom* room);
    void OnEnterRoom(IGameRoom* room);
    void OnLeaveRoom(IGameRoom* room);
    bool PushTip(IGameRoom* room, const SystemMessageInfo& tip);
    void PushAllTips(IGameRoom* room);
    void Forget(IGameRoom* room);

    std::vector<SystemMessageInfo> m_tips;  // every top tip, in arrival order
    bool m_tipsReceived = false;
    std::vector<IGameRoom*> m_entered;  // borrowed: rooms entered before the first tip
    CollectionSink m_collectionSink{this};
    RoomSink m_roomSink{this};
    HolderGroup<Subscriptions, CRoomTopTipController> m_subscriptions{*this};
};
