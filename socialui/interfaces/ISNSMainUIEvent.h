#pragma once
// What the social main panel reports: nothing yet (the producer is there for the hall's sinks).
#include "platform/sdk/IEvent.h"

class ISNSMainUIEvent : public IEvent {
protected:
    ~ISNSMainUIEvent() = default;
};
