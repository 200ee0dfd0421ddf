#pragma once
#include "platform/sdk/IEvent.h"

// The round-ad control's event: a new block of ads has been parsed; the listener reads it with
// IRoundAdController::GetRoundAdInfo.
class IRoundAdControllerEvent : public IEvent {
public:
    virtual void OnShowRoundAd() = 0;

protected:
    ~IRoundAdControllerEvent() = default;
};
