#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The confirm-add-feed handler of Wendrop.dll (0x200202c). Sinks implement
// IRequestConfirmAddFeedProtocolHandlerEvent.
class IRequestConfirmAddFeedProtocolHandler : public IQuilletProtocolHandler {
public:
    // request: a ConfirmAddFeedRequest (FeedRecords.h), copied during the call; false for null.
    virtual bool SendRequest(const void* request, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IRequestConfirmAddFeedProtocolHandler() = default;
};

constexpr uint32_t kRequestConfirmAddFeedHandlerClassId = 0x200202c;
