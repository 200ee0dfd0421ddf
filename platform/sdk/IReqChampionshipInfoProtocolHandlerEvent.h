#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the championship-information handler (0x200c017).
class IReqChampionshipInfoProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // The answer's bytes as received, valid during the call; the u32 at byte 36 is the room id.
    virtual void OnReqChampionshipInfoResult(const void* answer, uint32_t length) = 0;

protected:
    ~IReqChampionshipInfoProtocolHandlerEvent() = default;
};
