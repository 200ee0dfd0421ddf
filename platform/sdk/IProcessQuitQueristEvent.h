#pragma once
// The hall's process-quit watch (global event 0x5011, subscribed with the listener's parameter):
// before the hall quits it asks each listener whether it may (1 yes), then tells them it quits.
#include <cstdint>

#include "platform/sdk/IEvent.h"

constexpr uint32_t kProcessQuitEventId = 0x5011;

class IProcessQuitQueristEvent : public IEvent {
public:
    virtual int32_t OnQueryQuit() = 0;
    virtual void OnQuit() = 0;

protected:
    ~IProcessQuitQueristEvent() = default;
};
