#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The invitation-push handler of Wendrop.dll (0x200200e), put into the social host. It only hears
// pushes, which its sinks (ISNSNotifyInviteProtocolHandlerEvent) receive.
class ISNSNotifyInviteProtocolHandler : public IQuilletProtocolHandler {
protected:
    ~ISNSNotifyInviteProtocolHandler() = default;
};

constexpr uint32_t kSNSNotifyInviteHandlerClassId = 0x200200e;
