#pragma once

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the report-push handler (0x200200c). The push operation follows after the time-out
// operation once a user reads it.
class ISNSNotifyReportProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
protected:
    ~ISNSNotifyReportProtocolHandlerEvent() = default;
};
