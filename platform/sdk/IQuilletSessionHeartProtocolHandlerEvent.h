#pragma once
#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the session's heartbeat handler (0x2002005): the heartbeat has no answer of its own,
// only the time-out of its base.
class IQuilletSessionHeartProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
protected:
    ~IQuilletSessionHeartProtocolHandlerEvent() = default;
};
