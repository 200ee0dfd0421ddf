#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the recent-playmates report handler (0x200200b).
class ISNSReportProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnReportResult(const void* answer, uint32_t length) = 0;

protected:
    ~ISNSReportProtocolHandlerEvent() = default;
};
