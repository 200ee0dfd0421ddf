#pragma once
// Asks the social server where a game can be started quickly (ISNSSystem::GetQuickGameQuery);
// answers and failures come on IQuickGameQueryEvent through its producer part. One lookup per
// game id may be in flight. Operations in slot order after ILogicObject's; then the destructor
// and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandlerHost;

constexpr uint32_t kQuickGameQueryClassId = 0x9092;

class IQuickGameQuery : public ILogicObject {
public:
    // Creates and registers the quick-game handler with the host (borrowed); false without host
    // or when the handler could not be registered.
    virtual bool Initialize(IQuilletProtocolHandlerHost* host) = 0;
    virtual void Finalize() = 0;
    // serverId doubles as the caller's kind word (8 and 12 choose the search type with bit 0 of
    // reserve). A specifyAppId goes out only when expectAppId is -1. False when a lookup for
    // gameId is pending or nothing can be sent.
    virtual bool GetQuickGameInfo(uint16_t gameId, uint16_t serverId, uint16_t roomId, uint32_t sceneId,
                                  uint32_t reserve, int32_t specifyAppId, int32_t expectAppId) = 0;
    // A lookup by node; callerWord comes back in a time-out failure.
    virtual bool QueryNodeQuickGame(uint16_t gameId, int16_t expectGameId, uint32_t nodeId, uint32_t callerWord,
                                    int32_t appId, int32_t expectAppId) = 0;
    virtual ~IQuickGameQuery() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
