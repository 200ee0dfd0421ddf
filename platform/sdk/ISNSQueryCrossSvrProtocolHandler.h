#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The cross-server query handler of Wendrop.dll (0x2002015), one shared handler of the social link,
// found by the name "QUILLET_QUERY_CROSS_SVR_PROTOCOL". Its sinks implement
// ISNSQueryCrossSvrProtocolHandlerEvent; the request operation follows with its first user.
class ISNSQueryCrossSvrProtocolHandler : public IQuilletProtocolHandler {
protected:
    ~ISNSQueryCrossSvrProtocolHandler() = default;
};

constexpr uint32_t kQueryCrossSvrHandlerClassId = 0x2002015;
