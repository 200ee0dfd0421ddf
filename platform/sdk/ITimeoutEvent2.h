#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

// Sink of a one-shot timer (ITimeout2): told once per start, on the user-interface thread.
class ITimeoutEvent2 : public IEvent {
public:
    // timerId is the caller's own value given to ITimeout2::Start, unchanged.
    virtual void OnTimeout(uint32_t timerId) = 0;

protected:
    ~ITimeoutEvent2() = default;
};
