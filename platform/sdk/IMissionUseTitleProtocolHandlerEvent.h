#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the use-title handler (0x2002022).
class IMissionUseTitleProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnUseMissionTitle(int16_t result, uint32_t uin, int16_t gameId, uint32_t titleId) = 0;

protected:
    ~IMissionUseTitleProtocolHandlerEvent() = default;
};
