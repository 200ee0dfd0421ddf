#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

class IBaseProtocolHandler;

// Sink of the connect manager (IConnectManager): one event per ConnectServer that was accepted.
class IConnectManagerEvent : public IEvent {
public:
    // ipv4 in network order.
    virtual void OnConnectSuccess(IBaseProtocolHandler* connection, uint32_t ipv4, uint16_t port) = 0;
    virtual void OnConnectFail(IBaseProtocolHandler* connection, int32_t errorCode) = 0;

protected:
    ~IConnectManagerEvent() = default;
};
