/*
 * Adds one callback, carrying a signed result and an unsigned 16-bit version, to the sink
 * interface of Quillet protocol handlers.
 */
#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the mission-version handler (0x2002027).
class IGetMissionVersionProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnGetSvrMissionCfgVersion(int16_t result, uint16_t version) = 0;

protected:
    ~IGetMissionVersionProtocolHandlerEvent() = default;
};
