#pragma once
// Stand-in of the hall's game information (global 0x3006): game names set by the test.
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/sdk/IGameInfoProvider.h"

namespace hallsvc {

class CGameInfoProviderStandIn final : public TServiceObject<IGameInfoProvider> {
public:
    CGameInfoProviderStandIn() : TServiceObject(IGameInfoProvider::kGlobalId) {}
    bool GetGameInfo(uint16_t gameId, void* record) override {
        ++calls;
        if (!record) return false;
        auto it = m_names.find(gameId);
        if (it == m_names.end()) return false;
        GameInfoRecord info;
        info.Set<GameInfoRecord::Word0>(gameId);
        info.SetText<GameInfoRecord::GameName>(it->second);
        std::memcpy(record, info.data(), GameInfoRecord::kSize);
        return true;
    }
    void SetGameName(uint16_t gameId, std::u16string name) { m_names[gameId] = std::move(name); }

    int calls = 0;

private:
    std::map<uint16_t, std::u16string> m_names;
};

}  // namespace hallsvc
