#pragma once
#include "platform/sdk/IEvent.h"

// The playmate info pane's event interface: declared for its producer part, never fired.
class IPlaymateInfoPanelDisplayEvent : public IEvent {
protected:
    ~IPlaymateInfoPanelDisplayEvent() = default;
};
