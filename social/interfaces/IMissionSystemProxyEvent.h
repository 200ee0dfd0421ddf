#pragma once
// Events of the mission proxy (IMissionSystemProxy), in slot order. The lists are the mission
// server's answers (platform/sdk/MissionRecords.h), borrowed for the duration of the call.
#include <cstdint>

#include "platform/sdk/IEvent.h"

struct AchievementStatusList;
struct MissionStatusList;
struct TitleList;

// The login timer's result code in OnLoginMissionFail.
constexpr int16_t kMissionLoginTimedOut = 100;

class IMissionSystemProxyEvent : public IEvent {
public:
    virtual void OnLoginMissionSuccess() = 0;
    // result: the server's code, or kMissionLoginTimedOut when no answer came within 10 s.
    virtual void OnLoginMissionFail(int16_t result) = 0;
    virtual void OnLogoutMissionResult(int16_t result, uint32_t uin) = 0;
    // Fired only with a list.
    virtual void OnFetchMissionStatus(int16_t result, const MissionStatusList* list) = 0;
    // list may be null (an answer the handler could not read).
    virtual void OnFetchMissionTitle(const TitleList* list) = 0;
    virtual void OnUseMissionTitle(int16_t result, uint32_t uin, int16_t gameId, int16_t titleId) = 0;
    virtual void OnGetSvrMissionCfgVersion(int16_t result, uint16_t version) = 0;
    virtual void OnNotifyMissionComplete(uint32_t uin, int16_t gameId, int16_t missionId, uint32_t finishTime) = 0;
    virtual void OnNotifyAchievementComplete(uint32_t uin, int16_t gameId, int16_t achievementId,
                                             uint32_t finishTime) = 0;
    // Fired only with a list.
    virtual void OnFetchAchievement(int16_t result, const AchievementStatusList* list) = 0;
    virtual void OnFetchTitleInfo(uint32_t first, uint32_t second, uint32_t third) = 0;

protected:
    ~IMissionSystemProxyEvent() = default;
};
