#pragma once
#include "platform/sdk/IEvent.h"

// The panel's window closed. The producer holds itself while it fires, so a listener may
// uninitialise the panel and drop its last reference inside the handler.
class IUploadPhotoPanelUIControllerEvent : public IEvent {
public:
    virtual void OnPanelClosed() = 0;

protected:
    ~IUploadPhotoPanelUIControllerEvent() = default;
};
