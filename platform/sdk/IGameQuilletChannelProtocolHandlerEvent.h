#pragma once

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the game channel handler (0x2002038). Its messages follow after the time-out operation
// once a user reads them.
class IGameQuilletChannelProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
protected:
    ~IGameQuilletChannelProtocolHandlerEvent() = default;
};
