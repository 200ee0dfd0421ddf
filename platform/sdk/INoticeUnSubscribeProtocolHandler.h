#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The notice-unsubscribe handler of Wendrop.dll (0x200202f), put into the social host. Sinks
// implement INoticeUnSubscribeProtocolHandlerEvent.
class INoticeUnSubscribeProtocolHandler : public IQuilletProtocolHandler {
public:
    virtual int32_t SendRequest(uint32_t uin, uint32_t timeoutMilliseconds) = 0;

protected:
    ~INoticeUnSubscribeProtocolHandler() = default;
};

constexpr uint32_t kNoticeUnSubscribeHandlerClassId = 0x200202f;
