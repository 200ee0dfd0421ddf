#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

struct AchievementStatusList;

// Sink of the achievement handler (0x2002023).
class IMissionFetchAchievementProtocolEvent : public IQuilletProtocolHandlerEvent {
public:
    // list: valid during the call; null when the answer carried none.
    virtual void OnFetchAchievement(int16_t result, const AchievementStatusList* list) = 0;

protected:
    ~IMissionFetchAchievementProtocolEvent() = default;
};
