#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The mission-status handler of Wendrop.dll (0x2002024). Sinks implement
// IFetchMissionStatusProtocolHandlerEvent.
class IFetchMissionStatusProtocolHandler : public IQuilletProtocolHandler {
public:
    virtual bool SendRequest(uint32_t uin, uint32_t first, uint32_t second, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IFetchMissionStatusProtocolHandler() = default;
};

constexpr uint32_t kFetchMissionStatusHandlerClassId = 0x2002024;
