#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the mission-login handler (0x200201d).
class IMissionLoginProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // result: 0 logged in, any other value refused.
    virtual void OnLoginMissionResult(int16_t result) = 0;

protected:
    ~IMissionLoginProtocolHandlerEvent() = default;
};
