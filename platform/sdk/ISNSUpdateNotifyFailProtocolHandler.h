#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The update-fail push handler of Wendrop.dll (0x2002008), put into the social host. It only hears
// pushes, which its sinks (ISNSUpdateNotifyFailProtocolHandlerEvent) receive.
class ISNSUpdateNotifyFailProtocolHandler : public IQuilletProtocolHandler {
protected:
    ~ISNSUpdateNotifyFailProtocolHandler() = default;
};

constexpr uint32_t kSNSUpdateNotifyFailHandlerClassId = 0x2002008;
