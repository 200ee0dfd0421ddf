#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the title-info handler (0x2002028).
class IFetchTitleInfoProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnFetchTitleInfo(uint32_t first, uint32_t second, uint32_t third) = 0;

protected:
    ~IFetchTitleInfoProtocolHandlerEvent() = default;
};
