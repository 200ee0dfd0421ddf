#pragma once
// The hall's entry to the social feed (created by class id): forwards confirm-add-feed requests to
// the social root's feed proxy and relays its answers and the common notices of the feed type as
// IOpenSNSSystemEvent through its producer part. Operations in slot order after ILogicObject's;
// then the destructor and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kOpenSNSSystemClassId = 0x90a2;

class IOpenSNSSystem : public ILogicObject {
public:
    // Takes the proxy and the common-notice dispatcher from the social root (global 0x301C);
    // false when either is missing.
    virtual bool Initialize() = 0;
    virtual void Finalize() = 0;
    // request: a ConfirmAddFeedRequest; nothing happens for null or before Initialize.
    virtual void ConfirmAddFeed(const void* request) = 0;
    virtual ~IOpenSNSSystem() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
