#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

class IEventProducer;

// Producers registered by id; a subscription made before its producer registers waits for it.
class IGlobalEventCenter {
public:
    // 0 to 4: operations the module does not use.
    virtual void Reserved0() = 0;
    virtual void Reserved1() = 0;
    virtual void Reserved2() = 0;
    virtual void Reserved3() = 0;
    virtual void Reserved4() = 0;
    virtual int32_t Subscribe(uint32_t producerId, IEvent* sink, uint32_t parameter) = 0;
    virtual int32_t Unsubscribe(uint32_t producerId, IEvent* sink) = 0;
    virtual int32_t RegisterProducer(uint32_t producerId, IEventProducer* producer) = 0;
    virtual int32_t UnregisterProducer(uint32_t producerId) = 0;

protected:
    ~IGlobalEventCenter() = default;
};
