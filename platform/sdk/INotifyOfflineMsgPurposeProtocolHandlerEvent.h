#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the handler 0x2002036 (INotifyOfflineMsgPurposeProtocolHandler.h).
class INotifyOfflineMsgPurposeProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // The push's bytes as received, valid during the call: an i16 message count at 4, then the
    // 20-byte messages from 8.
    virtual void OnNotifyOfflineMsgPurpose(const void* push, uint32_t length) = 0;

protected:
    ~INotifyOfflineMsgPurposeProtocolHandlerEvent() = default;
};
