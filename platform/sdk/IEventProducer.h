#pragma once
#include <boost/weak_ptr.hpp>
#include <cstdint>

#include "platform/sdk/IEvent.h"

// The producer part of an object that fires events. Plain sinks are not owned; weak sinks are
// held by weak references. A sink of another event interface than the producer's is ignored.
class IEventProducer {
public:
    virtual void AddEventSink(IEvent* sink, uint32_t cookie) = 0;
    virtual void RemoveEventSink(IEvent* sink) = 0;
    virtual void SetEventSinkCookie(IEvent* sink, uint32_t cookie) = 0;
    virtual void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) = 0;
    virtual void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) = 0;

protected:
    ~IEventProducer() = default;
};
