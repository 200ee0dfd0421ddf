#pragma once
#include "platform/sdk/IEvent.h"

// The playmate context menu's event interface: declared for its producer part, never fired.
class ISNSContextMenuEvent : public IEvent {
protected:
    ~ISNSContextMenuEvent() = default;
};
