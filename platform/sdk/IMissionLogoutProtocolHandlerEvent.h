#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the mission-logout handler (0x200201e).
class IMissionLogoutProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnLogoutMissionResult(int16_t result, uint32_t uin) = 0;

protected:
    ~IMissionLogoutProtocolHandlerEvent() = default;
};
