#pragma once
#include "platform/sdk/IEvent.h"

// Events of the messenger-friends picker: none are fired; the interface is its producer part.
class ISNSTelluFriendsDlgEvent : public IEvent {
protected:
    ~ISNSTelluFriendsDlgEvent() = default;
};
