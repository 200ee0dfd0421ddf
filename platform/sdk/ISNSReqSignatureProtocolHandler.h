#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The chat-signature handler of Wendrop.dll (0x200201a), put into the social host. Sinks implement
// ISNSReqSignatureProtocolHandlerEvent.
class ISNSReqSignatureProtocolHandler : public IQuilletProtocolHandler {
public:
    // record: the 52-byte signature request, copied during the call.
    virtual int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) = 0;

protected:
    ~ISNSReqSignatureProtocolHandler() = default;
};

constexpr uint32_t kSNSReqSignatureHandlerClassId = 0x200201a;
