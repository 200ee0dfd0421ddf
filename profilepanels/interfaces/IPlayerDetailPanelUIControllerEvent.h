#pragma once
#include "platform/sdk/IEvent.h"

class IPlayerDetailPanelUIController;

// A detail panel's window closed; panel is the firing panel's own interface. The producer holds
// itself while it fires, so a listener may drop its last reference inside the handler.
class IPlayerDetailPanelUIControllerEvent : public IEvent {
public:
    virtual void OnPanelClosed(IPlayerDetailPanelUIController* panel) = 0;

protected:
    ~IPlayerDetailPanelUIControllerEvent() = default;
};
