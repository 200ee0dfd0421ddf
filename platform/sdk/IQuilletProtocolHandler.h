#pragma once
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

class IQuilletProtocolHandlerHost;
class IQuilletSession;

// Base of every social protocol handler of Wendrop.dll. Each handler class adds its own request
// operation; its producer part fires the handler's event interface (derived from
// IQuilletProtocolHandlerEvent).
class IQuilletProtocolHandler : public IObject, public IEventProducer {
public:
    // The host binds the handler to the social link; the host is borrowed.
    virtual void SetHandlerHost(IQuilletProtocolHandlerHost* host) = 0;
    virtual void ResetHandlerHost() = 0;
    // Handlers whose requests need a logged-in session get it (or null) from the session.
    virtual void SetSession(IQuilletSession* session) = 0;

protected:
    ~IQuilletProtocolHandler() = default;
};
