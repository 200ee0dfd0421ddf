#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the add-friend answer handler (0x200200a).
class ISNSUpdateAckWithVerifyProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnAckWithVerifyResult(const void* answer, uint32_t length) = 0;

protected:
    ~ISNSUpdateAckWithVerifyProtocolHandlerEvent() = default;
};
