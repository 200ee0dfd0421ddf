#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The game-status-list handler of Wendrop.dll (0x2002012), owned by the cross query and bound to
// the social link. Its sinks implement ISNSGetGameListProtocolHandlerEvent.
class ISNSGetGameListProtocolHandler : public IQuilletProtocolHandler {
public:
    // request: kGameListRequestSize bytes (u32 own UIN, u32 time in seconds, u32 UIN asked about),
    // copied; false for null or when it cannot be sent.
    virtual bool SendRequest(const void* request, uint32_t timeoutMilliseconds) = 0;

protected:
    ~ISNSGetGameListProtocolHandler() = default;
};

constexpr uint32_t kGetGameListHandlerClassId = 0x2002012;
constexpr uint32_t kGameListRequestSize = 12;
