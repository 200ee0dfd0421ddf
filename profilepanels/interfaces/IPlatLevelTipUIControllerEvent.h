#pragma once
#include "platform/sdk/IEvent.h"

// The pointer entering and leaving the level tip's view.
class IPlatLevelTipUIControllerEvent : public IEvent {
public:
    virtual void OnTipMouseEnter() = 0;
    virtual void OnTipMouseLeave() = 0;

protected:
    ~IPlatLevelTipUIControllerEvent() = default;
};
