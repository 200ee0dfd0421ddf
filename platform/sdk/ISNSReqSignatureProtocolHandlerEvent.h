#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the chat-signature handler (0x200201a).
class ISNSReqSignatureProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // From 2134 bytes on: +0 i16 result (0 = granted), +4 u32 own UIN, +8 u16 service tag, +12 u32
    // peer UIN, +24 u32 value for the messenger, +28 the signature (2104 bytes, wide, terminated),
    // +2132 u16 error-text length in bytes, +2134 the error text (wide).
    virtual void OnReqSNSSignatureResult(const void* answer, uint32_t length) = 0;

protected:
    ~ISNSReqSignatureProtocolHandlerEvent() = default;
};
