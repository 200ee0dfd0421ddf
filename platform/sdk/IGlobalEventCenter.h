#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

class IEventProducer;

// Producers registered by id; a subscription made before its producer registers waits for it.
class IGlobalEventCenter {
public:
    virtual int32_t Subscribe(uint32_t producerId, IEvent* sink, uint32_t parameter) = 0;
    virtual int32_t Unsubscribe(uint32_t producerId, IEvent* sink) = 0;
    virtual int32_t RegisterProducer(uint32_t producerId, IEventProducer* producer) = 0;
    virtual int32_t UnregisterProducer(uint32_t producerId) = 0;

protected:
    ~IGlobalEventCenter() = default;
};
