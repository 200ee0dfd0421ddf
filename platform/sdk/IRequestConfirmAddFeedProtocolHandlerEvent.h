#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the confirm-add-feed handler (0x200202c).
class IRequestConfirmAddFeedProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // answer: a ConfirmAddFeedAnswer (FeedRecords.h), valid during the call.
    virtual void OnConfirmAddFeedResult(const void* answer) = 0;

protected:
    ~IRequestConfirmAddFeedProtocolHandlerEvent() = default;
};
