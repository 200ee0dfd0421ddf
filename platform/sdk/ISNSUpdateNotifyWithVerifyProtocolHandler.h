#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The add-friend push handler of Wendrop.dll (0x2002009), put into the social host. It only hears
// pushes, which its sinks (ISNSUpdateNotifyWithVerifyProtocolHandlerEvent) receive.
class ISNSUpdateNotifyWithVerifyProtocolHandler : public IQuilletProtocolHandler {
protected:
    ~ISNSUpdateNotifyWithVerifyProtocolHandler() = default;
};

constexpr uint32_t kSNSUpdateNotifyWithVerifyHandlerClassId = 0x2002009;
