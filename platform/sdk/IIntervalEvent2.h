#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

// Sink of a periodic timer (IInterval2): told every period until the timer is stopped.
class IIntervalEvent2 : public IEvent {
public:
    virtual void OnInterval(uint32_t timerId) = 0;

protected:
    ~IIntervalEvent2() = default;
};
