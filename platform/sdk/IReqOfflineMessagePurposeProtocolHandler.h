#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The message-centre request handler of Wendrop.dll (0x2002035), put into the social host: it asks for
// the services of one service tag with their messages (the purpose request). Sinks implement
// IReqOfflineMessagePurposeProtocolHandlerEvent.
class IReqOfflineMessagePurposeProtocolHandler : public IQuilletProtocolHandler {
public:
    // record: the 28-byte purpose request, copied during the call.
    virtual int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IReqOfflineMessagePurposeProtocolHandler() = default;
};

constexpr uint32_t kReqOfflineMessagePurposeHandlerClassId = 0x2002035;
