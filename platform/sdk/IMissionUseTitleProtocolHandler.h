#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The use-title handler of Wendrop.dll (0x2002022): selects the title a player shows. Sinks
// implement IMissionUseTitleProtocolHandlerEvent.
class IMissionUseTitleProtocolHandler : public IQuilletProtocolHandler {
public:
    virtual bool SendRequest(uint32_t uin, uint32_t gameId, uint32_t titleId, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IMissionUseTitleProtocolHandler() = default;
};

constexpr uint32_t kMissionUseTitleHandlerClassId = 0x2002022;
