#pragma once
#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the championship-control handler (0x200c018): the control request has no answer, only
// its time-out.
class IReqChampionshipControlProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
protected:
    ~IReqChampionshipControlProtocolHandlerEvent() = default;
};
