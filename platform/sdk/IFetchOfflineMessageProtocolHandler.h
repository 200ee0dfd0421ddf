#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The offline-message fetch handler of Wendrop.dll (0x2002033), put into the social host: it asks for
// the player's offline messages of one kind (offline tips, rotating ads, bubble tips). Sinks implement
// IFetchOfflineMessageProtocolHandlerEvent.
class IFetchOfflineMessageProtocolHandler : public IQuilletProtocolHandler {
public:
    // record: the 28-byte fetch request, copied during the call.
    virtual int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IFetchOfflineMessageProtocolHandler() = default;
};

constexpr uint32_t kFetchOfflineMessageHandlerClassId = 0x2002033;
