#pragma once
// Sends the hall's confirm-add-feed requests to the social server through its own handler and
// fires the answers as IOpenSNSSystemProxyEvent through its producer part. The request and the
// answer are the protocol library's records (platform/sdk/FeedRecords.h), passed through
// unchanged. Operations in slot order after ILogicObject's; then the destructor and the register
// hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandlerHost;

constexpr uint32_t kOpenSNSSystemProxyClassId = 0x90a1;

class IOpenSNSSystemProxy : public ILogicObject {
public:
    // The host is borrowed and must outlive Finalize; false for null or when the handler cannot
    // be made or bound.
    virtual bool Initialize(IQuilletProtocolHandlerHost* host) = 0;
    virtual void Finalize() = 0;
    // request: a ConfirmAddFeedRequest, copied during the call; null sends nothing.
    virtual void RequestConfirmAddFeed(const void* request) = 0;
    virtual ~IOpenSNSSystemProxy() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
