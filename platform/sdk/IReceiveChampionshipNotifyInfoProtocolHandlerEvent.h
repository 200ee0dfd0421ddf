#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the championship-notice handler (0x200c019).
class IReceiveChampionshipNotifyInfoProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // The push's bytes as received, valid during the call; the u32 at byte 0 is the room id.
    virtual void OnReceiveChampionshipNotifyInfo(const void* push, uint32_t length) = 0;

protected:
    ~IReceiveChampionshipNotifyInfoProtocolHandlerEvent() = default;
};
