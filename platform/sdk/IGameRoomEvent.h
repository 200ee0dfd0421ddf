#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

class IGameRoom;

// Events of one room of the hall, from the room's producer part: the user got into the room or
// left it. The room is borrowed for the call.
class IGameRoomEvent : public IEvent {
public:
    virtual void OnEnterRoomSuccessful(IGameRoom* room) = 0;
    // 2: a handler the module does not take.
    virtual void OnRoomEventReserved2(IGameRoom* room) = 0;
    virtual void OnLeaveRoom(IGameRoom* room) = 0;

protected:
    ~IGameRoomEvent() = default;
};
