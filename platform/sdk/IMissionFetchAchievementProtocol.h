#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The achievement handler of Wendrop.dll (0x2002023): a player's achievements in a game and
// scene. Sinks implement IMissionFetchAchievementProtocolEvent.
class IMissionFetchAchievementProtocol : public IQuilletProtocolHandler {
public:
    virtual bool SendRequest(uint32_t uin, uint16_t gameId, uint32_t sceneId, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IMissionFetchAchievementProtocol() = default;
};

constexpr uint32_t kMissionFetchAchievementHandlerClassId = 0x2002023;
