#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the update-success push handler (0x2002007).
class ISNSUpdateNotifySuccessProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // +8 u32 UIN, +12 u16 word, +14 u16 from group, +16 u16 to group, +18 wchar[40] nick.
    virtual void OnNotifyUpdateSuccess(const void* push, uint32_t length) = 0;

protected:
    ~ISNSUpdateNotifySuccessProtocolHandlerEvent() = default;
};
