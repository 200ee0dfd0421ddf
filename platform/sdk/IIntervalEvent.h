#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

// Sink of the older periodic timer (IInterval, Tessaly2.dll 0x4001004).
class IIntervalEvent : public IEvent {
public:
    virtual void OnInterval(uint32_t timerId) = 0;

protected:
    ~IIntervalEvent() = default;
};
