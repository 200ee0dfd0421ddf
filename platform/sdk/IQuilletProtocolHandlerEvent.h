#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

// Base of every social protocol handler's event interface: answers and pushes follow in the
// derived interface, from its second operation on.
class IQuilletProtocolHandlerEvent : public IEvent {
public:
    // A request sent with a time-out above 0 got no answer in time.
    virtual void OnRequestTimeout(uint32_t protocolId) = 0;

protected:
    ~IQuilletProtocolHandlerEvent() = default;
};
