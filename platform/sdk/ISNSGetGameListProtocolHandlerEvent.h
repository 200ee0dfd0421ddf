#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

struct GameStatusList;

// Sink of the game-status-list handler (0x2002012).
class ISNSGetGameListProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // The list of the UIN asked about: it starts with that UIN; valid during the call only.
    virtual void OnGetGameStatusList(const GameStatusList* response) = 0;

protected:
    ~ISNSGetGameListProtocolHandlerEvent() = default;
};
