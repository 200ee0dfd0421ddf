#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the match-information sync handler (0x200c01a).
class ISyncChampionshipMatchInfoProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // The answer's bytes as received, valid during the call; the u32 at byte 36 is the room id.
    virtual void OnSyncChampionshipMatchInfoResult(const void* answer, uint32_t length) = 0;

protected:
    ~ISyncChampionshipMatchInfoProtocolHandlerEvent() = default;
};
