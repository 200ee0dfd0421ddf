#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the report-push handler (0x200200c).
class ISNSNotifyReportProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // +8 i16 entry count, +12 176-byte playmate entries, +176012 i16 VIP-face count, +176016
    // {u32 UIN, u16 face id, u16} pairs. The bytes are shared by every sink of the handler, in
    // turn: a sink may correct them in place (within length), and later sinks see that.
    virtual void OnNotifyReport(void* push, uint32_t length) = 0;

protected:
    ~ISNSNotifyReportProtocolHandlerEvent() = default;
};
