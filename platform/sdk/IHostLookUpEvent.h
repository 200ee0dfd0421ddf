#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

// Sink of a host-name lookup (IHostLookUp).
class IHostLookUpEvent : public IEvent {
public:
    // addresses: count IPv4 values, each in network order as inet_ntoa takes it; borrowed for the
    // call. count is at least 1.
    virtual void OnLookUpSuccess(const uint32_t* addresses, uint32_t count) = 0;
    virtual void OnLookUpFail() = 0;

protected:
    ~IHostLookUpEvent() = default;
};
