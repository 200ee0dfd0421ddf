#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The locked-currency query handler of Wendrop.dll (0x2002020), put into the social host. Sinks implement
// IQueryLockInfoProtocolHandlerEvent.
class IQueryLockInfoProtocolHandler : public IQuilletProtocolHandler {
public:
    // record: the 28-byte locked-currency request, copied during the call.
    virtual int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IQueryLockInfoProtocolHandler() = default;
};

constexpr uint32_t kQueryLockInfoHandlerClassId = 0x2002020;
