#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the add-friend push handler (0x2002009): somebody asks to add the player, with verification.
class ISNSUpdateNotifyWithVerifyProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // +8 u32 asker UIN, +12 u16 verification word, +14 64 bytes verification data, +78 and +158
    // wchar[40] two nicks. Valid during the call only.
    virtual void OnNotifyUpdateWithVerify(const void* push, uint32_t length) = 0;

protected:
    ~ISNSUpdateNotifyWithVerifyProtocolHandlerEvent() = default;
};
