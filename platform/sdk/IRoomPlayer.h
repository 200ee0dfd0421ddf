#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// Game states of a room player.
constexpr int32_t kRoomPlayerPlaying = 4;
constexpr int32_t kRoomPlayerUnrecorded = 6;  // a state the social system never records

// One player in a room.
class IRoomPlayer : public IObject {
public:
    virtual uint32_t GetUin() = 0;
    virtual uint16_t GetTableNumber() = 0;
    virtual uint8_t GetSeat() = 0;
    virtual int32_t GetState() = 0;
    // True for a player the social system must not record.
    virtual bool IsExcluded() = 0;

protected:
    ~IRoomPlayer() = default;
};
