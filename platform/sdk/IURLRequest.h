#pragma once
#include <cstdint>

#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

struct URLRequestParam;

constexpr const char16_t* kURLRequestModule = u"Quenby.dll";
constexpr uint32_t kURLRequestClassId = 0x10023;

// An asynchronous HTTP request of Quenby.dll (class 0x10023). Its producer part reports
// IHttpRequestTaskEvent on the hall's thread, never from inside Request.
class IURLRequest : public IObject, public IEventProducer {
public:
    virtual bool Initialize(uint32_t flags) = 0;
    // Starts the request; false when it did not start. The record is read during the call only.
    virtual bool Request(const URLRequestParam* param) = 0;
    // Ends a running request; no event follows.
    virtual void Stop() = 0;

protected:
    ~IURLRequest() = default;
};
