#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The session's login (0x2002002), heartbeat (0x2002005) and logout (0x2002003) handlers of
// Wendrop.dll. The first send gives the record; the session then only asks for it again.
class IQuilletSessionProtocolHandler : public IQuilletProtocolHandler {
public:
    // Sends the record (copied, length bytes) and keeps it for later sends; false for null.
    virtual bool SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) = 0;
    // Sends the kept record again; false when none is kept.
    virtual bool SendRequest() = 0;

protected:
    ~IQuilletSessionProtocolHandler() = default;
};

constexpr uint32_t kSessionLoginHandlerClassId = 0x2002002;
constexpr uint32_t kSessionLogoutHandlerClassId = 0x2002003;
constexpr uint32_t kSessionHeartHandlerClassId = 0x2002005;
