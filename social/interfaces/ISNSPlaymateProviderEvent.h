#pragma once
// Events of a playmate group. The group offers them but has nothing to tell.
#include "platform/sdk/IEvent.h"

class ISNSPlaymateProviderEvent : public IEvent {
protected:
    ~ISNSPlaymateProviderEvent() = default;
};
