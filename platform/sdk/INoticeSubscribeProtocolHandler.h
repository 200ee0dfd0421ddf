#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The notice-subscribe handler of Wendrop.dll (0x200202e), put into the social host. Sinks implement
// INoticeSubscribeProtocolHandlerEvent.
class INoticeSubscribeProtocolHandler : public IQuilletProtocolHandler {
public:
    // Subscribes the player to the server's notices; nothing is waited for.
    virtual int32_t SendRequest(uint32_t uin, uint32_t hallVersion) = 0;

protected:
    ~INoticeSubscribeProtocolHandler() = default;
};

constexpr uint32_t kNoticeSubscribeHandlerClassId = 0x200202e;
