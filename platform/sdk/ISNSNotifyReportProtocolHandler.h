#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The report-push handler of Wendrop.dll (0x200200c), one shared handler of the social link, found
// by the name "QUILLET_NOTIFY_REPORT_PROTOCOL". It only hears pushes, which its sinks
// (ISNSNotifyReportProtocolHandlerEvent) receive.
class ISNSNotifyReportProtocolHandler : public IQuilletProtocolHandler {
protected:
    ~ISNSNotifyReportProtocolHandler() = default;
};

constexpr uint32_t kNotifyReportHandlerClassId = 0x200200c;
