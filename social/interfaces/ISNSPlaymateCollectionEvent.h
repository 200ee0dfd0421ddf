#pragma once
// Events of the playmate collection. The collection offers them but has nothing to tell.
#include "platform/sdk/IEvent.h"

class ISNSPlaymateCollectionEvent : public IEvent {
protected:
    ~ISNSPlaymateCollectionEvent() = default;
};
