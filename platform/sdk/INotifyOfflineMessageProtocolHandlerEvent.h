#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the handler 0x2002034 (INotifyOfflineMessageProtocolHandler.h).
class INotifyOfflineMessageProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // The push's bytes as received, valid during the call: an i16 record count at 4, then the
    // 4156-byte offline messages from 8.
    virtual void OnNotifyOfflineMessage(const void* push, uint32_t length) = 0;

protected:
    ~INotifyOfflineMessageProtocolHandlerEvent() = default;
};
