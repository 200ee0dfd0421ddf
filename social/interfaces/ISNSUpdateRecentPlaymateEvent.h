#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

class ISNSUpdateRecentPlaymateEvent : public IEvent {
public:
    // The file was read.
    virtual void OnRecentPlaymateLoaded() = 0;
    // A listed playmate became the newest.
    virtual void OnRecentPlaymateMoved(uint32_t uin) = 0;
    // Counts at most 200 each.
    virtual void OnRecentPlaymateChanged(int16_t removedCount, const uint32_t* removed, int16_t addedCount,
                                         const uint32_t* added) = 0;

protected:
    ~ISNSUpdateRecentPlaymateEvent() = default;
};
