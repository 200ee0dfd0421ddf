#pragma once
#include "platform/sdk/IEvent.h"

// Sink of the hall's login data (global 0x3003, through its producer part): the login's key and
// signature were renewed.
class ILoginEvent : public IEvent {
public:
    virtual void OnRefreshLoginInfo() = 0;

protected:
    ~ILoginEvent() = default;
};
