#pragma once
// Stand-in of the hall's game-directory service (global 0x5009): the games linked with a game, set
// by the test or the host program; every look-up is kept in lookups.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/sdk/IGameDirectoryService.h"

namespace hallsvc {

class CGameDirectoryStandIn final : public TServiceObject<IGameDirectoryService> {
public:
    CGameDirectoryStandIn() : TServiceObject(kGameDirectoryServiceGlobalId) {}

    // The ids SetLinkedGames gave, the first capacity of them.
    int32_t GetLinkedGameIds(int16_t gameId, int16_t* ids, int32_t capacity, int32_t* count) override {
        lookups.push_back(gameId);
        if (count) *count = 0;
        auto it = m_linked.find(gameId);
        if (it == m_linked.end() || !ids || !count || capacity < 0) return 0;
        int32_t n = 0;
        for (int16_t id : it->second) {
            if (n == capacity) break;
            ids[n++] = id;
        }
        *count = n;
        return 1;
    }

    void SetLinkedGames(int16_t gameId, std::vector<int16_t> ids) { m_linked[gameId] = std::move(ids); }
    std::vector<int16_t> lookups;

private:
    std::map<int16_t, std::vector<int16_t>> m_linked;
};

}  // namespace hallsvc
