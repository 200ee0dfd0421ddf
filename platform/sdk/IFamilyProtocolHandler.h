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
    // 4 to 6: operations the module does not use; the others sit where the hall numbers them.
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    virtual bool Initialize() = 0;
    // The request is copied during the call; answers false when it could not be sent.
    virtual bool Send(uint32_t tag, const FamilyInfoRequest* request) = 0;

protected:
    ~IFamilyProtocolHandler() = default;
};
