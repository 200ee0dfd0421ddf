#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandlerHost;

// Common notices of the social server, as the dispatcher hands them on.
class ICommonNotifyDispatcherEvent : public IEvent {
public:
    // notice: CommonNoticeInfo; 16-bit type at 8, 16-bit payload length at 10, payload from 12.
    virtual void OnNotifyCommonNotice(const void* notice) = 0;

protected:
    ~ICommonNotifyDispatcherEvent() = default;
};

// The common-notice dispatcher of the social system (0x90a3): it owns the one handler of the
// notices on the social link and hands every notice on unchanged. Listeners join the object's
// producer part (ProducerOf), which fires ICommonNotifyDispatcherEvent.
class ICommonNotifyDispatcher : public ILogicObject {
public:
    // The host is borrowed; false for null or when the notice handler cannot be made or bound.
    virtual bool Initialize(IQuilletProtocolHandlerHost* host) = 0;
    virtual void Finalize() = 0;

protected:
    ~ICommonNotifyDispatcher() = default;
};

constexpr uint32_t kCommonNotifyDispatcherClassId = 0x90a3;
