#pragma once

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the cross-server query handler (0x2002015). Its answer records follow after the
// time-out operation once a user reads them.
class ISNSQueryCrossSvrProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
protected:
    ~ISNSQueryCrossSvrProtocolHandlerEvent() = default;
};
