#pragma once
// Stand-in of the hall's zone data provider (global 0x4005): zones by game id, each with the room
// window a test gives it (borrowed).
#include <map>
#include <memory>

#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/IZoneDataProvider.h"

namespace lumora {

class ZoneDataProviderStandIn final : public TGlobalService<IZoneDataProvider> {
public:
    ZoneDataProviderStandIn() : TGlobalService(kZoneDataProviderGlobalId) {}

    void Reserved4() override {}
    void Reserved5() override {}
    void Reserved6() override {}
    void Reserved7() override {}
    void Reserved8() override {}
    void Reserved9() override {}
    void Reserved10() override {}
    IZoneData* GetZone(uint32_t gameId) override {
        auto it = m_zones.find(gameId);
        return it == m_zones.end() ? nullptr : it->second.get();
    }

    // A zone for the game, whose room window is view (null: a zone without a window).
    void SetZone(uint32_t gameId, KIV::IRootView* view) {
        auto& zone = m_zones[gameId];
        if (!zone) zone = std::make_unique<Zone>();
        zone->view = view;
    }
    void RemoveZone(uint32_t gameId) { m_zones.erase(gameId); }

private:
    struct Zone final : IZoneData {
        void Reserved0() override {}
        void Reserved1() override {}
        void Reserved2() override {}
        void Reserved3() override {}
        void Reserved4() override {}
        void Reserved5() override {}
        void Reserved6() override {}
        void Reserved7() override {}
        void Reserved8() override {}
        void Reserved9() override {}
        void Reserved10() override {}
        KIV::IRootView* GetRootView() override { return view; }
        KIV::IRootView* view = nullptr;
    };
    std::map<uint32_t, std::unique_ptr<Zone>> m_zones;
};

}  // namespace lumora
