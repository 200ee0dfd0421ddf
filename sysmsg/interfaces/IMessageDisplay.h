#pragma once
// The operations the system-message builder calls on the displays of the enter-hall, tip, VIP tip,
// play-time-limit, common user tip and web-game tip messages: the first two of each display's own
// interface, which derives from this one. Operations in slot order after ILogicObject's; the
// destructor is the derived interface's, so that a display's own operations follow these two.
#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/Types.h"

class ISystemMessageController;

class IMessageDisplay : public ILogicObject {
public:
    // window: the hall main window the builder hands every display; control: the control whose
    // events the display takes, null when that control is missing.
    virtual bool Initialize(HWND window, ISystemMessageController* control) = 0;
    virtual void Finalize() = 0;

protected:
    ~IMessageDisplay() = default;
};
