#pragma once
#include "platform/sdk/IEvent.h"

// Events of the championship proxy: none. Its answers go straight to the rooms' championship
// components, not to sinks.
class IChampionShipInfoAdapterProxyEvent : public IEvent {
protected:
    ~IChampionShipInfoAdapterProxyEvent() = default;
};
