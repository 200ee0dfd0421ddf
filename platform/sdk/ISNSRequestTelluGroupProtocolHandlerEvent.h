#pragma once

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the messenger-friend group handler (0x2002010).
class ISNSRequestTelluGroupProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // answer: kTelluGroupAnswerSize bytes (ISNSRequestTelluGroupProtocolHandler.h), valid during
    // the call.
    virtual void OnResponseFriendGroups(const void* answer) = 0;

protected:
    ~ISNSRequestTelluGroupProtocolHandlerEvent() = default;
};
