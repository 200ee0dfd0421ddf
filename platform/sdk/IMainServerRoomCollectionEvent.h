#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

class IGameRoom;

// Events of the hall's main-server rooms (global 0x7003, its producer part): a room object was
// made or is about to go. The room is borrowed; after OnRoomRemoved it must not be touched.
class IMainServerRoomCollectionEvent : public IEvent {
public:
    virtual void OnRoomAdded(IGameRoom* room) = 0;
    virtual void OnRoomRemoved(IGameRoom* room) = 0;

protected:
    ~IMainServerRoomCollectionEvent() = default;
};
