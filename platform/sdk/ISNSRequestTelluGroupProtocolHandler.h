#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The messenger-friend group handler of Wendrop.dll (0x2002010), one shared handler of the social
// link, found by the name "QUILLET_REQUEST_TELLU_GROUP_PROTOCOL". Its sinks implement
// ISNSRequestTelluGroupProtocolHandlerEvent; the request operation follows with its first user.
class ISNSRequestTelluGroupProtocolHandler : public IQuilletProtocolHandler {
protected:
    ~ISNSRequestTelluGroupProtocolHandler() = default;
};

constexpr uint32_t kRequestTelluGroupHandlerClassId = 0x2002010;
