#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the status-push handler (0x2002001). A push arrives as begin, one status record per
// player, end.
class ISNSNotifyStatusProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnNotifyStatusBegin() = 0;
    // One player's status: +0 u32 UIN, +4 u16 status word with validity bits, +6 i16 game count,
    // +8 entries of 12 bytes (at most 10). Valid during the call only.
    virtual void OnNotifyStatus(const void* record, uint32_t length) = 0;
    virtual void OnNotifyStatusEnd() = 0;

protected:
    ~ISNSNotifyStatusProtocolHandlerEvent() = default;
};
