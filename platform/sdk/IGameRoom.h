#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// Component ids of a room.
constexpr uint32_t kRoomPlayerListComponent = 1;  // IRoomPlayerList
constexpr uint32_t kRoomStateComponent = 200003;  // IRoomStateComponent

// One room of the hall. Components are borrowed from the room.
class IGameRoom : public IObject {
public:
    virtual IObject* GetComponent(uint32_t componentId) = 0;
    // The room's table number for a number the hall's events carry.
    virtual uint16_t GetTableValue(uint16_t number) = 0;
    virtual void Reserved6() = 0;
    virtual void Reserved7() = 0;
    // 8: the id of the game the room plays.
    virtual uint32_t GetGameId() = 0;

protected:
    ~IGameRoom() = default;
};
