#pragma once
#include "platform/sdk/IEvent.h"

// The badge's event interface: declared for its producer part, never fired.
class IPlatLevelInfoUIControllerEvent : public IEvent {
protected:
    ~IPlatLevelInfoUIControllerEvent() = default;
};
