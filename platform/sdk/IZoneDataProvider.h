#pragma once
// The hall's zone data provider (global 0x4005): the zone object of a game, whose window is the
// game room's window.
#include <cstdint>

#include "platform/sdk/IObject.h"
#include "platform/sdk/IRootView.h"

constexpr uint32_t kZoneDataProviderGlobalId = 0x4005;

class IZoneData {
public:
    // The zone's room window (borrowed), or null while it has none.
    virtual KIV::IRootView* GetRootView() = 0;

protected:
    ~IZoneData() = default;
};

class IZoneDataProvider : public IObject {
public:
    // The zone of a game id (borrowed), or null.
    virtual IZoneData* GetZone(uint32_t gameId) = 0;

protected:
    ~IZoneDataProvider() = default;
};
