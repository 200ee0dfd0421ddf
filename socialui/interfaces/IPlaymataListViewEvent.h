#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

// Events of a playmate list view: a row asks to join its playmate's game.
class IPlaymataListViewEvent : public IEvent {
public:
    virtual void OnPlaymateSelected(uint32_t uin) = 0;

protected:
    ~IPlaymataListViewEvent() = default;
};
