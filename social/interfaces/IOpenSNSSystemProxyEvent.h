#pragma once
#include "platform/sdk/IEvent.h"

// Events of the feed-confirm proxy (IOpenSNSSystemProxy).
class IOpenSNSSystemProxyEvent : public IEvent {
public:
    // answer: the ConfirmAddFeedAnswer, valid during the call; never null.
    virtual void OnConfirmAddFeedResult(const void* answer) = 0;

protected:
    ~IOpenSNSSystemProxyEvent() = default;
};
