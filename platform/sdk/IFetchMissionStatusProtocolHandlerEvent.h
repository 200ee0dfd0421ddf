#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

struct MissionStatusList;

// Sink of the mission-status handler (0x2002024).
class IFetchMissionStatusProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // list: valid during the call; null when the answer carried none.
    virtual void OnFetchMissionStatus(int16_t result, const MissionStatusList* list) = 0;

protected:
    ~IFetchMissionStatusProtocolHandlerEvent() = default;
};
