#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the invitation handler (0x200200d): the time-out of IQuilletProtocolHandlerEvent only.
class ISNSInviteProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
protected:
    ~ISNSInviteProtocolHandlerEvent() = default;
};
