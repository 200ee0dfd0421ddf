#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/ILogicObject.h"

// Common notices of the social server, as the dispatcher hands them on.
class ICommonNotifyDispatcherEvent : public IEvent {
public:
    // notice: CommonNoticeInfo; 16-bit type at 8, 16-bit payload length at 10, payload from 12.
    virtual void OnNotifyCommonNotice(const void* notice) = 0;

protected:
    ~ICommonNotifyDispatcherEvent() = default;
};

// The common-notice dispatcher of the social system; listeners join its producer part.
class ICommonNotifyDispatcher : public ILogicObject, public IEventProducer {
public:
    virtual bool Initialize(void* host) = 0;
    virtual void Finalize() = 0;

protected:
    ~ICommonNotifyDispatcher() = default;
};
