#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the notice-unsubscribe handler (0x200202f).
class INoticeUnSubscribeProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnUnSubscribeResult(const void* answer, uint32_t length) = 0;

protected:
    ~INoticeUnSubscribeProtocolHandlerEvent() = default;
};
