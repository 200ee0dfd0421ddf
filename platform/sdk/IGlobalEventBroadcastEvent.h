#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

// Hall-wide events of the global broadcasts (the event centre's two producers below): an event id
// and three values whose meaning depends on it.
constexpr uint32_t kGlobalBroadcastId = 0x3008;
constexpr uint32_t kGlobalBroadcast2Id = 0x1a;
constexpr uint32_t kGlobalEventSpectate = 4;  // "GLOBALEVENTID_SPECTATE"
constexpr uint32_t kGlobalEventHallReady = 12;
constexpr uint32_t kGlobalEventSelfGameStart = 0x1a;  // "GLOBALEVENTID_SELFGAMESTART"

class IGlobalEventBroadcastEvent : public IEvent {
public:
    virtual void OnGlobalEvent(uint32_t eventId, uint32_t a, uint32_t b, uint32_t c) = 0;

protected:
    ~IGlobalEventBroadcastEvent() = default;
};
