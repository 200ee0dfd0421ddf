#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The status-push handler of Wendrop.dll (0x2002001), put into the social host. It only hears
// pushes, which its sinks (ISNSNotifyStatusProtocolHandlerEvent) receive.
class ISNSNotifyStatusProtocolHandler : public IQuilletProtocolHandler {
protected:
    ~ISNSNotifyStatusProtocolHandler() = default;
};

constexpr uint32_t kSNSNotifyStatusHandlerClassId = 0x2002001;
