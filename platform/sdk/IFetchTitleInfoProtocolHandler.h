#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The title-info handler of Wendrop.dll (0x2002028). Sinks implement
// IFetchTitleInfoProtocolHandlerEvent.
class IFetchTitleInfoProtocolHandler : public IQuilletProtocolHandler {
public:
    virtual bool SendRequest(uint32_t first, uint32_t second, uint32_t third, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IFetchTitleInfoProtocolHandler() = default;
};

constexpr uint32_t kFetchTitleInfoHandlerClassId = 0x2002028;
