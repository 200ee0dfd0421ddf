#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the query-limit handler (0x200201c).
class IQueryTelluTempTalkLimitProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // 16 bytes: +0 i16 result (0 = done), +12 u32 the limit.
    virtual void OnQueryTelluTempTalkLimitResult(const void* answer, uint32_t length) = 0;

protected:
    ~IQueryTelluTempTalkLimitProtocolHandlerEvent() = default;
};
