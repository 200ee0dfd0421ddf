#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The relation-flag handler of Wendrop.dll (0x200200f), put into the social host. Sinks implement
// ISNSSetFlagProtocolHandlerEvent.
class ISNSSetFlagProtocolHandler : public IQuilletProtocolHandler {
public:
    // record: the 20-byte set-flag request, copied during the call.
    virtual int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) = 0;

protected:
    ~ISNSSetFlagProtocolHandler() = default;
};

constexpr uint32_t kSNSSetFlagHandlerClassId = 0x200200f;
