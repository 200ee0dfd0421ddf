#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Pushes of the session's logout handler (0x2002003).
class IQuilletSessionLogoutProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // The server logged a player out (a kick when uin is the own one).
    virtual void OnNotifyLogout(uint32_t uin, uint32_t reason) = 0;

protected:
    ~IQuilletSessionLogoutProtocolHandlerEvent() = default;
};
