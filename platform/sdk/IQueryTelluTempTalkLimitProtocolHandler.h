#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The handler of Wendrop.dll that reads the player's temporary-chat limit (0x200201c), put into
// the social host. Sinks implement IQueryTelluTempTalkLimitProtocolHandlerEvent.
class IQueryTelluTempTalkLimitProtocolHandler : public IQuilletProtocolHandler {
public:
    // record: the 12-byte query-limit request, copied during the call.
    virtual int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IQueryTelluTempTalkLimitProtocolHandler() = default;
};

constexpr uint32_t kQueryTelluTempTalkLimitHandlerClassId = 0x200201c;
