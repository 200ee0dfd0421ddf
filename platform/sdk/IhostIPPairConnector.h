#pragma once
#include <cstdint>

#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

class IBaseProtocolHandler;

// The hall's IP-pair connector of Tessaly2.dll (class 0x400b006): gets a base connection
// connected to an address. Its producer part reports IhostIPPairConnectorEvent, from the pump.
class IhostIPPairConnector : public IObject, public IEventProducer {
public:
    // Prepares a connection of base to the dotted address text; port 0 takes the connector's own.
    // Answers the attempt's handle for Start, 0 when refused (null base or text).
    virtual uint32_t Connect(const char16_t* addressText, uint16_t port, IBaseProtocolHandler* base,
                             uint32_t timeoutMilliseconds) = 0;
    // Starts the prepared attempt; the outcome follows as one event. False for an unknown handle.
    virtual bool Start(int32_t mode, uint32_t handle) = 0;

protected:
    ~IhostIPPairConnector() = default;
};

constexpr uint32_t kHostIPPairConnectorClassId = 0x400b006;
