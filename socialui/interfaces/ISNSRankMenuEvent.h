#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

// Events of the ranking chooser: a ranking was chosen for the list at `list` (always 1, the
// friends group's) with the provider's sort mode `rankType` (1 to 3).
class ISNSRankMenuEvent : public IEvent {
public:
    virtual void OnRankChanged(int32_t list, uint32_t rankType) = 0;

protected:
    ~ISNSRankMenuEvent() = default;
};
