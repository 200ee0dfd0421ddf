#pragma once

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the messenger-friend group handler (0x2002010). Its answers follow after the time-out
// operation once a user reads them.
class ISNSRequestTelluGroupProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
protected:
    ~ISNSRequestTelluGroupProtocolHandlerEvent() = default;
};
