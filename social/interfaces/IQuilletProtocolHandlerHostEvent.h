#pragma once
#include "platform/sdk/IEvent.h"

struct CacheTask;

// Events of the social link's handler host (IQuilletProtocolHandlerHost).
class IQuilletProtocolHandlerHostEvent : public IEvent {
public:
    virtual void OnDisconnect() = 0;
    virtual void OnConnectSuccess() = 0;
    // A request was handed to the link; the record is freed right after the call.
    virtual void OnCacheTaskResult(const CacheTask* task) = 0;

protected:
    ~IQuilletProtocolHandlerHostEvent() = default;
};
