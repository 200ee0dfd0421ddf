#pragma once
// The hall's zone data provider (global 0x4005): the zone object of a game, whose window is the
// game room's window.
#include <cstdint>

#include "platform/sdk/IObject.h"
#include "platform/sdk/IRootView.h"

constexpr uint32_t kZoneDataProviderGlobalId = 0x4005;

class IZoneData {
public:
    // 0 to 10: operations the module does not use; the room window sits where the hall numbers it.
    virtual void Reserved0() = 0;
    virtual void Reserved1() = 0;
    virtual void Reserved2() = 0;
    virtual void Reserved3() = 0;
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    virtual void Reserved7() = 0;
    virtual void Reserved8() = 0;
    virtual void Reserved9() = 0;
    virtual void Reserved10() = 0;
    // The zone's room window (borrowed), or null while it has none.
    virtual KIV::IRootView* GetRootView() = 0;

protected:
    ~IZoneData() = default;
};

class IZoneDataProvider : public IObject {
public:
    // 4 to 10: operations the module does not use; the zone look-up sits where the hall numbers it.
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    virtual void Reserved7() = 0;
    virtual void Reserved8() = 0;
    virtual void Reserved9() = 0;
    virtual void Reserved10() = 0;
    // The zone of a game id (borrowed), or null.
    virtual IZoneData* GetZone(uint32_t gameId) = 0;

protected:
    ~IZoneDataProvider() = default;
};
