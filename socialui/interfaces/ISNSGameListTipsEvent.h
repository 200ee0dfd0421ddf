#pragma once
#include "platform/sdk/IEvent.h"

struct GameStatusDetail;

// Events of the game-list tip: a link was clicked; the entry is valid during the call.
class ISNSGameListTipsEvent : public IEvent {
public:
    virtual void OnGameLinkClicked(const GameStatusDetail* entry) = 0;

protected:
    ~ISNSGameListTipsEvent() = default;
};
