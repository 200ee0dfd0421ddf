#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The relationship fetch handler of Wendrop.dll (0x2002004), added to the social session. Its
// sinks implement ISNSFetchProtocolHandlerEvent.
class ISNSFetchProtocolHandler : public IQuilletProtocolHandler {
public:
    // Asks for the player's groups; nonzero when the request was taken.
    virtual int32_t SendRequest(uint32_t uin, uint32_t timeoutMilliseconds) = 0;

protected:
    ~ISNSFetchProtocolHandler() = default;
};

constexpr uint32_t kSNSFetchHandlerClassId = 0x2002004;
