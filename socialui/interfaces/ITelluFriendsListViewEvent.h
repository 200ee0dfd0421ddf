#pragma once
#include "platform/sdk/IEvent.h"

// Events of a picker page: none are fired; the interface is the page's producer part.
class ITelluFriendsListViewEvent : public IEvent {
protected:
    ~ITelluFriendsListViewEvent() = default;
};
