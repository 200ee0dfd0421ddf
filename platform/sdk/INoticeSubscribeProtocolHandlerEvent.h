#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the notice-subscribe handler (0x200202e).
class INoticeSubscribeProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnSubscribeResult(const void* answer, uint32_t length) = 0;

protected:
    ~INoticeSubscribeProtocolHandlerEvent() = default;
};
