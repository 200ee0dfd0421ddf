#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the The unlock request handler (0x2002021).
class IRequestUnlockProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // The answer's bytes as received, valid during the call: +0 u16, +2 u16, +16 u32 the amount, +24 u16 the result word, +26 u16.
    virtual void OnRequestUnlockResult(const void* answer, uint32_t length) = 0;

protected:
    ~IRequestUnlockProtocolHandlerEvent() = default;
};
