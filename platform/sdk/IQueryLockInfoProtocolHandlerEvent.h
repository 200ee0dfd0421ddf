#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the The locked-currency query handler (0x2002020).
class IQueryLockInfoProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // The answer's bytes as received, valid during the call: +0 u16, +2 u16, +16 u32 the amount, +24 u16 the result word, +26 u16, +28 four u16 values.
    virtual void OnQueryLockInfoResult(const void* answer, uint32_t length) = 0;

protected:
    ~IQueryLockInfoProtocolHandlerEvent() = default;
};
