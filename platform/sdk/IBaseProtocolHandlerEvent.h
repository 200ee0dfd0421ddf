#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

// Sink of a base connection (IBaseProtocolHandler): the outcome of a connect and a lost link.
class IBaseProtocolHandlerEvent : public IEvent {
public:
    virtual void OnBuildConnectionSuccess() = 0;
    virtual void OnBuildConnectionFail(int32_t errorCode) = 0;
    virtual void OnDisconnect(int32_t errorCode) = 0;

protected:
    ~IBaseProtocolHandlerEvent() = default;
};
