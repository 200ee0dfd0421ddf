#pragma once
#include <string>

#include "platform/sdk/IEvent.h"

// Events of the address selector (IConnectionIPSelector).
class IConnectionIPSelectorEvent : public IEvent {
public:
    // An address for a request that had to wait; borrowed for the call.
    virtual void OnGetOneIPSucc(const std::u16string* address) = 0;
    // No address can be given.
    virtual void OnGetIPFail() = 0;

protected:
    ~IConnectionIPSelectorEvent() = default;
};
