#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

struct CrossSvrQueryRequest;

// The cross-server query handler of Wendrop.dll (0x2002015), one shared handler of the social link,
// found by the name "QUILLET_QUERY_CROSS_SVR_PROTOCOL". Its sinks implement
// ISNSQueryCrossSvrProtocolHandlerEvent.
class ISNSQueryCrossSvrProtocolHandler : public IQuilletProtocolHandler {
public:
    // request: kCrossSvrQueryRequestSize bytes, copied; false for null or when it cannot be sent.
    virtual bool SendRequest(const CrossSvrQueryRequest* request, uint32_t timeoutMilliseconds) = 0;

protected:
    ~ISNSQueryCrossSvrProtocolHandler() = default;
};

constexpr uint32_t kQueryCrossSvrHandlerClassId = 0x2002015;
constexpr uint32_t kCrossSvrQueryRequestSize = 284;
