#pragma once
// Stand-in of the hall's game-entry tasks (global 0x70029): every task asked for is recorded with
// its arguments, and each answers the number the test set (kGameEntryTaskFailed: the hall could
// not add it).
#include <cstdint>
#include <vector>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/sdk/IGameEntryTaskManager.h"

namespace hallsvc {

class CGameEntryTaskManagerStandIn final : public TServiceObject<IGameEntryTaskManager> {
public:
    enum Kind { kEnterRoom, kEnterTable, kWatchTable };
    struct Task {
        Kind kind;
        int32_t owner;
        uint16_t gameId;
        uint16_t serverId;
        uint16_t roomId;
        int32_t table;   // EnterTable and WatchTable
        int32_t seat;    // EnterTable's seat, WatchTable's position
        int32_t option;  // EnterRoom's and EnterTable's
        int32_t flags;   // EnterRoom's and EnterTable's
    };

    CGameEntryTaskManagerStandIn() : TServiceObject(kGameEntryTaskManagerGlobalId) {}

    uint32_t EnterRoom(int32_t owner, uint16_t gameId, uint16_t serverId, uint16_t roomId, int32_t option,
                       int32_t flags) override {
        tasks.push_back({kEnterRoom, owner, gameId, serverId, roomId, 0, 0, option, flags});
        return taskNumber;
    }
    uint32_t EnterTable(int32_t owner, uint16_t gameId, uint16_t serverId, uint16_t roomId, int32_t table, int32_t seat,
                        int32_t option, int32_t flags) override {
        tasks.push_back({kEnterTable, owner, gameId, serverId, roomId, table, seat, option, flags});
        return taskNumber;
    }
    uint32_t WatchTable(int32_t owner, uint16_t gameId, uint16_t serverId, uint16_t roomId, int32_t table,
                        uint8_t seat) override {
        tasks.push_back({kWatchTable, owner, gameId, serverId, roomId, table, seat, 0, 0});
        return taskNumber;
    }

    uint32_t taskNumber = 1;  // what every task answers
    std::vector<Task> tasks;  // in the order asked
};

}  // namespace hallsvc
