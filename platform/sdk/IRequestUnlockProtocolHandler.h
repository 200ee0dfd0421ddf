#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The unlock request handler of Wendrop.dll (0x2002021), put into the social host. Sinks implement
// IRequestUnlockProtocolHandlerEvent.
class IRequestUnlockProtocolHandler : public IQuilletProtocolHandler {
public:
    // record: the 28-byte locked-currency request, copied during the call.
    virtual int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IRequestUnlockProtocolHandler() = default;
};

constexpr uint32_t kRequestUnlockHandlerClassId = 0x2002021;
