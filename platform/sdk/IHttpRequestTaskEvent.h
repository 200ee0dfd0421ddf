#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

class IURLRequest;

// Sink of a URL request (IURLRequest). The bytes are borrowed for the call.
class IHttpRequestTaskEvent : public IEvent {
public:
    virtual void OnReqestFailed(IURLRequest* task, int32_t errorCode) = 0;
    virtual void OnHttpHeadResponse(IURLRequest* task, const uint8_t* bytes, uint32_t length) = 0;
    virtual void OnHttpReceive(IURLRequest* task, const uint8_t* bytes, uint32_t length) = 0;
    virtual void OnHttpFinished(IURLRequest* task) = 0;

protected:
    ~IHttpRequestTaskEvent() = default;
};
