/*
 * Carries a connection's success, failure or loss to listeners, which must override all three pure
 * operations to be instantiable.
 */
#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

// Events of a connection helper (IFrontSvrConnectHelper).
class IFrontSvrConnectHelperEvent : public IEvent {
public:
    virtual void OnConnectSuccess() = 0;
    virtual void OnConnectFail() = 0;
    virtual void OnDisconnect(int32_t code) = 0;

protected:
    ~IFrontSvrConnectHelperEvent() = default;
};
