#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

// The message-centre control's event: the data of one service changed.
class IMsgCenterControllerEvent : public IEvent {
public:
    // serviceTag: the service's tag, valid during the call only.
    virtual void OnMsgCenterChanged(const uint32_t* serviceTag) = 0;

protected:
    ~IMsgCenterControllerEvent() = default;
};
