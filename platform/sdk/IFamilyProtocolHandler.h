#pragma once
#include <cstdint>

#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

struct FamilyInfoRequest;

// The family-info protocol handler of Ulvent.dll (0x2009004). It sends over the base connection
// it is attached to (IBaseProtocolHandler::AttachProtocolHandler); its producer part reports
// IFamilyProtocolHandlerEvent.
class IFamilyProtocolHandler : public IObject, public IEventProducer {
public:
    virtual bool Initialize() = 0;
    // The request is copied during the call; answers false when it could not be sent.
    virtual bool Send(uint32_t tag, const FamilyInfoRequest* request) = 0;

protected:
    ~IFamilyProtocolHandler() = default;
};
