#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The recent-playmates report handler of Wendrop.dll (0x200200b), put into the social host. Sinks
// implement ISNSReportProtocolHandlerEvent.
class ISNSReportProtocolHandler : public IQuilletProtocolHandler {
public:
    // record: the 1616-byte recent-playmates report, copied during the call.
    virtual int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) = 0;

protected:
    ~ISNSReportProtocolHandler() = default;
};

constexpr uint32_t kSNSReportHandlerClassId = 0x200200b;
