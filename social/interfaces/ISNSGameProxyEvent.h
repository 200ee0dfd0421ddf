#pragma once
#include "platform/sdk/IEvent.h"

// Events of the social game proxy (ISNSGameProxy), in slot order.
class ISNSGameProxyEvent : public IEvent {
public:
    // The own game list was rebuilt (and handed to the own playmate when there is one).
    virtual void OnGameInfoChanged() = 0;

protected:
    ~ISNSGameProxyEvent() = default;
};
