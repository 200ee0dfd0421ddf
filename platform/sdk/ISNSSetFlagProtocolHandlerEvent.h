#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the relation-flag handler (0x200200f).
class ISNSSetFlagProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // +8 u32 playmate UIN, +12 u32 the flag word as sent, +16 u8 operation (4 set, 3 clear).
    virtual void OnSetFlagResult(const void* answer, uint32_t length) = 0;

protected:
    ~ISNSSetFlagProtocolHandlerEvent() = default;
};
