#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Answers of the session's login handler (0x2002002).
class IQuilletSessionLoginProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnLoginSucc() = 0;
    // The server refused the login.
    virtual void OnLoginFail(int32_t result) = 0;

protected:
    ~IQuilletSessionLoginProtocolHandlerEvent() = default;
};
