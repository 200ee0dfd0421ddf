#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The title handler of Wendrop.dll (0x200201f): the titles a player holds in a game. Sinks
// implement IMissionFetchTitleProtocolHandlerEvent.
class IMissionFetchTitleProtocolHandler : public IQuilletProtocolHandler {
public:
    virtual bool SendRequest(uint32_t uin, uint32_t flag, uint16_t gameId, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IMissionFetchTitleProtocolHandler() = default;
};

constexpr uint32_t kMissionFetchTitleHandlerClassId = 0x200201f;
