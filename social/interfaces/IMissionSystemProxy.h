#pragma once
// The missions subsystem's way to the mission server over the social link: logs in to the mission
// service at every login (and every failed login) of the social session, sends the mission,
// achievement and title requests and fires every answer and push as IMissionSystemProxyEvent
// through its producer part. Title and achievement requests equal to one still waiting are not
// sent again. Operations in slot order after ILogicObject's; then the destructor and the register
// hook. Every request has a time-out of 60000 ms and does nothing without its handler.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandlerHost;

constexpr uint32_t kMissionSystemProxyClassId = 0x9097;

class IMissionSystemProxy : public ILogicObject {
public:
    // The host is borrowed and must outlive Finalize; false for null, or when a handler cannot be
    // made or bound, or without a session.
    virtual bool Initialize(IQuilletProtocolHandlerHost* host) = 0;
    virtual void Finalize() = 0;
    // Sends the login and waits 10 s for its answer (OnLoginMissionFail(100) when none came).
    virtual void LoginMission() = 0;
    virtual void LogoutMission() = 0;
    // Sent with the own UIN; the answer comes as OnFetchMissionStatus.
    virtual void FetchMissionStatus(uint32_t first, uint32_t second) = 0;
    virtual void FetchMissionTitle(uint32_t uin, uint32_t flag, uint16_t gameId) = 0;
    virtual void FetchAchievement(uint32_t uin, uint16_t gameId, uint32_t sceneId) = 0;
    // Sent with the own UIN.
    virtual void UseTitle(uint32_t gameId, uint32_t titleId) = 0;
    virtual void GetSvrMissionCfgVersion() = 0;
    virtual void FetchTitleInfo(uint32_t first, uint32_t second, uint32_t third) = 0;
    virtual ~IMissionSystemProxy() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
