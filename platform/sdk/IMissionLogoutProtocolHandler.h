#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The mission-logout handler of Wendrop.dll (0x200201e). Sinks implement
// IMissionLogoutProtocolHandlerEvent.
class IMissionLogoutProtocolHandler : public IQuilletProtocolHandler {
public:
    virtual bool SendRequest(uint32_t uin, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IMissionLogoutProtocolHandler() = default;
};

constexpr uint32_t kMissionLogoutHandlerClassId = 0x200201e;
