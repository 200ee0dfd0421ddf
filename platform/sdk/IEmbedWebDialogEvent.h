#pragma once
#include "platform/sdk/IEvent.h"

class IEmbedWebDialog;

// The embedded web dialog's window was closed by the user; dialog is the firing dialog.
class IEmbedWebDialogEvent : public IEvent {
public:
    virtual void OnDialogClosed(IEmbedWebDialog* dialog) = 0;

protected:
    ~IEmbedWebDialogEvent() = default;
};
