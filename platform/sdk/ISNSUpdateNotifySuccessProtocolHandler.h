#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The update-success push handler of Wendrop.dll (0x2002007), put into the social host. It only
// hears pushes, which its sinks (ISNSUpdateNotifySuccessProtocolHandlerEvent) receive.
class ISNSUpdateNotifySuccessProtocolHandler : public IQuilletProtocolHandler {
protected:
    ~ISNSUpdateNotifySuccessProtocolHandler() = default;
};

constexpr uint32_t kSNSUpdateNotifySuccessHandlerClassId = 0x2002007;
