#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The update-initiate handlers of Wendrop.dll: 0x2002006 moves a playmate between groups, 0x2002014
// moves a messenger friend. Added to the social session; sinks implement
// ISNSUpdateInitiateProtocolHandlerEvent.
class ISNSUpdateInitiateProtocolHandler : public IQuilletProtocolHandler {
public:
    // record: the 16-byte update record, copied during the call.
    virtual int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) = 0;

protected:
    ~ISNSUpdateInitiateProtocolHandler() = default;
};

constexpr uint32_t kSNSUpdateInitiateHandlerClassId = 0x2002006;
constexpr uint32_t kSNSUpdateInitiateFromTelluHandlerClassId = 0x2002014;
