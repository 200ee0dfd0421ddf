#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The message-centre push handler of Wendrop.dll (0x2002036), put into the social host: it only hears
// the changes of the message centre's messages that the server pushes. Sinks implement
// INotifyOfflineMsgPurposeProtocolHandlerEvent.
class INotifyOfflineMsgPurposeProtocolHandler : public IQuilletProtocolHandler {
protected:
    ~INotifyOfflineMsgPurposeProtocolHandler() = default;
};

constexpr uint32_t kNotifyOfflineMsgPurposeHandlerClassId = 0x2002036;
