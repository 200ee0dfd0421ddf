#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The handler of the server's mission configuration version in Wendrop.dll (0x2002027). Sinks
// implement IGetMissionVersionProtocolHandlerEvent.
class IGetMissionVersionProtocolHandler : public IQuilletProtocolHandler {
public:
    virtual bool SendRequest(uint32_t uin, uint32_t kind, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IGetMissionVersionProtocolHandler() = default;
};

constexpr uint32_t kGetMissionVersionHandlerClassId = 0x2002027;
