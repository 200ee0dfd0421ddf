#pragma once

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the messenger-friend nick handler (0x2002013).
class ISNSNotifyTelluFriendNickProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // push: kTelluFriendNickPushSize bytes (ISNSNotifyTelluFriendNickProtocolHandler.h), valid
    // during the call.
    virtual void OnNotifyFriendNick(const void* push) = 0;

protected:
    ~ISNSNotifyTelluFriendNickProtocolHandlerEvent() = default;
};
