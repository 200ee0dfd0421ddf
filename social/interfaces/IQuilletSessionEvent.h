#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

// Events of the social session (IQuilletSession).
class IQuilletSessionEvent : public IEvent {
public:
    virtual void OnLoginSucc() = 0;
    // The login tries are used up.
    virtual void OnLoginFail() = 0;
    // The server logged the player out.
    virtual void OnKicked(uint32_t reason) = 0;

protected:
    ~IQuilletSessionEvent() = default;
};
