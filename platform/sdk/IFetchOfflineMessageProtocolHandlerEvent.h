#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the handler 0x2002033 (IFetchOfflineMessageProtocolHandler.h).
class IFetchOfflineMessageProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // The answer's bytes as received, valid during the call: an i16 record count at 8, then the
    // 4156-byte offline messages from 12.
    virtual void OnFetchOfflineMessage(const void* answer, uint32_t length) = 0;

protected:
    ~IFetchOfflineMessageProtocolHandlerEvent() = default;
};
