#pragma once
#include <cstdint>

#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

// A base connection of Ulvent.dll (social link 0x2005003, family link 0x2009001). Its producer
// part reports IBaseProtocolHandlerEvent. Protocol handlers attached to it send over it.
class IBaseProtocolHandler : public IObject, public IEventProducer {
public:
    // 4, 6 and 12: operations the module does not use; the others sit where the hall numbers them.
    virtual void Reserved4() = 0;
    // record: the class's initialisation record (2164 bytes for the social link, the 1640-byte
    // proxy parameters for the family link), copied during the call.
    virtual bool Initialize(const void* record) = 0;
    virtual void Reserved6() = 0;
    // The outcome comes later as OnBuildConnectionSuccess or OnBuildConnectionFail.
    virtual bool Connect(uint32_t ipv4, uint16_t port) = 0;
    virtual void AttachProtocolHandler(IObject* handler) = 0;
    // Answers nonzero when the bytes were accepted; they are copied during the call.
    virtual int32_t SendData(const void* payload, uint32_t length, uint32_t param1, uint32_t param2) = 0;
    virtual void Disconnect() = 0;
    // Key and signature are secrets: copied for the link, never logged.
    virtual void UpdateLoginKey(const uint8_t* key, uint32_t keyLength, const uint8_t* signature,
                                uint32_t signatureLength) = 0;
    virtual void Reserved12() = 0;
    virtual void DetachProtocolHandler(IObject* handler) = 0;

protected:
    ~IBaseProtocolHandler() = default;
};
