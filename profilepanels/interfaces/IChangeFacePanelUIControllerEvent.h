#pragma once
#include "platform/sdk/IEvent.h"

// The face picker's window closed. The producer holds itself while it fires, so a listener may
// uninitialise the panel and drop its last reference inside the handler.
class IChangeFacePanelUIControllerEvent : public IEvent {
public:
    virtual void OnPanelClosed() = 0;

protected:
    ~IChangeFacePanelUIControllerEvent() = default;
};
