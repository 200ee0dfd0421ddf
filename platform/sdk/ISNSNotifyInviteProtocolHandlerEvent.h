#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the invitation-push handler (0x200200e).
class ISNSNotifyInviteProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // +8 u32 inviter UIN, +12 four u16 words naming the game place. Valid during the call only.
    virtual void OnNotifyInvite(const void* push, uint32_t length) = 0;

protected:
    ~ISNSNotifyInviteProtocolHandlerEvent() = default;
};
