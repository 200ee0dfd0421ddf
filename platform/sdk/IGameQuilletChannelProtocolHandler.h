#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The game channel handler of Wendrop.dll (0x2002038), one shared handler of the social link, found
// by the name "GAME_QUILLET_CHANNEL_PROTOCOL". Its sinks implement
// IGameQuilletChannelProtocolHandlerEvent; the request operation follows with its first user.
class IGameQuilletChannelProtocolHandler : public IQuilletProtocolHandler {
protected:
    ~IGameQuilletChannelProtocolHandler() = default;
};

constexpr uint32_t kGameQuilletChannelHandlerClassId = 0x2002038;
