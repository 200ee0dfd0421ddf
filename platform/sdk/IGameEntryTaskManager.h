#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

constexpr uint32_t kGameEntryTaskManagerGlobalId = 0x70029;
// A task number the hall answers when it could not add the task.
constexpr uint32_t kGameEntryTaskFailed = 0xFFFFFFFF;

// The hall's game-entry tasks (global 0x70029): entering a room, sitting at a table, watching a
// table. Each answers the added task's number, or kGameEntryTaskFailed.
class IGameEntryTaskManager : public IObject {
public:
    virtual uint32_t EnterRoom(int32_t owner, uint16_t gameId, uint16_t serverId, uint16_t roomId, int32_t option,
                               int32_t flags) = 0;
    virtual uint32_t EnterTable(int32_t owner, uint16_t gameId, uint16_t serverId, uint16_t roomId, int32_t table,
                                int32_t seat, int32_t option, int32_t flags) = 0;
    virtual uint32_t WatchTable(int32_t owner, uint16_t gameId, uint16_t serverId, uint16_t roomId, int32_t table,
                                uint8_t seat) = 0;

protected:
    ~IGameEntryTaskManager() = default;
};
