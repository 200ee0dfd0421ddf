#pragma once
#include "platform/sdk/IEvent.h"

// Event interface of the escape-rate cleaner; nothing fires it.
class IEscapeRateCleanerEvent : public IEvent {
protected:
    ~IEscapeRateCleanerEvent() = default;
};
