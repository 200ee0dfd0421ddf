#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the set-limit handler (0x200201b).
class ISetTelluTempTalkLimitProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // From 14 bytes on: +0 i16 result (0 = done), +12 u16 error-text length in bytes, +14 the
    // error text (wide).
    virtual void OnSetTelluTempTalkLimitResult(const void* answer, uint32_t length) = 0;

protected:
    ~ISetTelluTempTalkLimitProtocolHandlerEvent() = default;
};
