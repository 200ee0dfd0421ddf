#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The add-friend answer handler of Wendrop.dll (0x200200a), added to the social session. Sinks
// implement ISNSUpdateAckWithVerifyProtocolHandlerEvent.
class ISNSUpdateAckWithVerifyProtocolHandler : public IQuilletProtocolHandler {
public:
    // record: the 80-byte ack record, copied during the call.
    virtual int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) = 0;

protected:
    ~ISNSUpdateAckWithVerifyProtocolHandler() = default;
};

constexpr uint32_t kSNSUpdateAckWithVerifyHandlerClassId = 0x200200a;
