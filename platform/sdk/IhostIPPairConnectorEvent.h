#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

class IBaseProtocolHandler;

// Sink of the IP-pair connector (IhostIPPairConnector): one event per started attempt.
class IhostIPPairConnectorEvent : public IEvent {
public:
    // ipv4 in network order; port the one connected to.
    virtual void OnConnectSuccess(IBaseProtocolHandler* connection, uint32_t handle, const char16_t* addressText,
                                  uint32_t ipv4, uint16_t port) = 0;
    virtual void OnConnectFail(IBaseProtocolHandler* connection, uint32_t handle, int32_t errorCode) = 0;

protected:
    ~IhostIPPairConnectorEvent() = default;
};
