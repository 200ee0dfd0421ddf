#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The offline-message push handler of Wendrop.dll (0x2002034), put into the social host: it only hears
// the offline messages the server pushes. Sinks implement
// INotifyOfflineMessageProtocolHandlerEvent.
class INotifyOfflineMessageProtocolHandler : public IQuilletProtocolHandler {
protected:
    ~INotifyOfflineMessageProtocolHandler() = default;
};

constexpr uint32_t kNotifyOfflineMessageHandlerClassId = 0x2002034;
