#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The handler of Wendrop.dll that sets the player's temporary-chat limit (0x200201b), put into
// the social host. Sinks implement ISetTelluTempTalkLimitProtocolHandlerEvent.
class ISetTelluTempTalkLimitProtocolHandler : public IQuilletProtocolHandler {
public:
    // record: the 12-byte set-limit request, copied during the call.
    virtual int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) = 0;

protected:
    ~ISetTelluTempTalkLimitProtocolHandler() = default;
};

constexpr uint32_t kSetTelluTempTalkLimitHandlerClassId = 0x200201b;
