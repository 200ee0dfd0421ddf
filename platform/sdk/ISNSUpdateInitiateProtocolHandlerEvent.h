#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the two update-initiate handlers (0x2002006, and 0x2002014 for moves of a messenger friend).
class ISNSUpdateInitiateProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // The server took the move request; the outcome comes as an update push.
    virtual void OnUpdateInitiateResult(const void* answer, uint32_t length) = 0;

protected:
    ~ISNSUpdateInitiateProtocolHandlerEvent() = default;
};
