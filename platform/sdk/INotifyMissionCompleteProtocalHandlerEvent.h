#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the completion-push handler (0x2002025).
class INotifyMissionCompleteProtocalHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnNotifyMissionComplete(uint32_t uin, int16_t gameId, int16_t missionId, uint32_t finishTime) = 0;
    virtual void OnNotifyAchievementComplete(uint32_t uin, int16_t gameId, int16_t achievementId,
                                             uint32_t finishTime) = 0;

protected:
    ~INotifyMissionCompleteProtocalHandlerEvent() = default;
};
