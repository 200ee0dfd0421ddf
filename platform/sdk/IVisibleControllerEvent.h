#pragma once
// The hall's floating-window visibility broadcast (global event 0x5010, subscribed with
// parameter 0): the hall hides its floating windows, shows them again, or is restored.
#include <cstdint>

#include "platform/sdk/IEvent.h"

constexpr uint32_t kVisibleControllerEventId = 0x5010;

class IVisibleControllerEvent : public IEvent {
public:
    virtual void OnHide() = 0;
    virtual void OnShow() = 0;
    virtual void OnRestore() = 0;

protected:
    ~IVisibleControllerEvent() = default;
};
