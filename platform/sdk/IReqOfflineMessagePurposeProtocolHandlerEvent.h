#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the handler 0x2002035 (IReqOfflineMessagePurposeProtocolHandler.h).
class IReqOfflineMessagePurposeProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // The answer's bytes as received, valid during the call: the message centre's services and
    // messages.
    virtual void OnReqOfflineMessagePurpose(const void* answer, uint32_t length) = 0;

protected:
    ~IReqOfflineMessagePurposeProtocolHandlerEvent() = default;
};
