#pragma once
#include "sysmsg/interfaces/SystemMessageInfo.h"

// The first base of every message control: the manager offers each dispatched message to every
// registered control, and each decides for itself whether the message is its own. The control's
// object interface is a further base of the same object, reached by a cast.
class ISystemMessageController {
public:
    // The message is the caller's and valid during the call only: a control that keeps anything
    // copies it.
    virtual void OnSystemMessage(const SystemMessageInfo* message) = 0;
    // Called once after creation; a control that answers false is finalised and released at once.
    virtual bool Initialize() = 0;
    // Called once before release.
    virtual void Finalize() = 0;

protected:
    ~ISystemMessageController() = default;
};
