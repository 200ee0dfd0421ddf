#pragma once
// Stand-in protocol handlers. A handler class of Wendrop.dll or Ulvent.dll is stood in for by a
// small class over TStandInProtocolHandler<Interface, Event> whose request operation calls
// Record(...); tests (or the hall program's scenario) then answer, push and time out through the
// same object, and every delivery reaches the handler's sinks from the pump, never from inside
// the call that caused it. A social handler bound to a handler host also hands each recorded
// request to the host as a CacheTask, so that in the hall program it goes over the link.
//
//   class CFakeVipHandler : public wendrop::TStandInProtocolHandler<IFetchVipHandler, IFetchVipHandlerEvent> {
//   public:
//       CFakeVipHandler() : TStandInProtocolHandler(0x2002041, /*protocol id*/ 0) {}
//       bool SendRequest(uint32_t uin, uint32_t target, uint32_t timeout) override {
//           return Record("SendRequest", nullptr, 0, timeout, {uin, target}) != 0;
//       }
//   };
//   wendrop::RegisterHandlerClass(u"Wendrop.dll", 0x2002041, wendrop::MakeHandler<CFakeVipHandler>);
#include <boost/weak_ptr.hpp>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"
#include "platform/sdk/IQuilletProtocolHandler.h"
#include "platform/sdk/IQuilletProtocolHandlerEvent.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/wendrop/StandInObject.h"

namespace wendrop {

enum class RequestState {
    Pending,  // sent with a time-out, neither answered nor timed out yet
    NoWait,   // sent with time-out 0: no answer is waited for and none times out
    Answered,
    TimedOut,
};

struct RecordedRequest {
    uint32_t number = 0;         // 1 for the handler's first request
    std::string operation;       // the request operation's name
    std::vector<uint8_t> bytes;  // a copy of the request record
    uint32_t timeoutMilliseconds = 0;
    std::vector<uint64_t> arguments;
    uint32_t tick = 0;  // the clock's tick count when it was sent
    RequestState state = RequestState::Pending;
};

// The part of a stand-in handler that does not depend on its interfaces.
class StandInHandlerCore : public StandInObject {
public:
    StandInHandlerCore(std::u16string moduleName, uint32_t classId, uint32_t protocolId);

    uint32_t ProtocolId() const { return m_protocolId; }
    const std::vector<RecordedRequest>& Requests() const { return m_requests; }
    const RecordedRequest* LastRequest() const { return m_requests.empty() ? nullptr : &m_requests.back(); }
    // The oldest request still waiting for an answer, or null.
    const RecordedRequest* OldestPending() const;

    // Makes the oldest pending request time out now: OnRequestTimeout reaches the sinks once, at
    // the next pump, and the request's own time-out will not fire again.
    bool TimeOut();
    // Hands raw answer bytes to the class's own answer operation (the hall program's scenario);
    // answers false when the class has none or refuses the bytes.
    virtual bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) { return NoRawOperation(bytes); }
    // The same for pushes.
    virtual bool DeliverPushBytes(const std::vector<uint8_t>& bytes) { return NoRawOperation(bytes); }
    // The size of the record a class's raw answers and pushes must have; 0: not fixed. When set,
    // bytes of another size are refused before they reach the class.
    virtual size_t RawRecordSize() const { return 0; }
    // Answers the oldest pending request with bytes after delayMilliseconds (settled at once).
    bool AnswerBytesAfter(uint32_t delayMilliseconds, std::vector<uint8_t> bytes);
    // Pushes raw bytes through DeliverPushBytes after delayMilliseconds.
    void PushBytesAfter(uint32_t delayMilliseconds, std::vector<uint8_t> bytes);

protected:
    // Records one request: copies `size` bytes of the record, starts its own time-out when
    // timeoutMilliseconds is above 0. Answers the request's number (nonzero).
    uint32_t Record(const char* operation, const void* record, size_t size, uint32_t timeoutMilliseconds,
                    std::initializer_list<uint64_t> arguments = {});
    // Marks the oldest pending request answered; false when none was pending.
    bool SettleOldest(RequestState state);
    virtual void FireRequestTimeout() = 0;
    // Told of each request just recorded (its bytes are the recorded copy).
    virtual void HandToHost(const std::vector<uint8_t>& /*bytes*/) {}

private:
    bool NoRawOperation(const std::vector<uint8_t>&) {
        m_noRawOperation = true;
        return false;
    }
    // Hands raw bytes on, or says why they went nowhere: the class, what it lacks or the sizes.
    void DeliverRaw(bool push, const std::vector<uint8_t>& bytes);

    uint32_t m_protocolId;
    bool m_noRawOperation = false;  // set by the defaults above: the class has no raw operation
    std::vector<RecordedRequest> m_requests;
};

// Hooks every recorded request (the hall program's scenario peer); empty clears it.
using RequestObserver = std::function<void(StandInHandlerCore& handler, const RecordedRequest& request)>;
void SetRequestObserver(RequestObserver observer);

namespace detail {
void NotifyRequest(StandInHandlerCore& handler, const RecordedRequest& request);

// The social handlers' binding to the link, when the interface has one.
template <class Interface, bool Quillet = std::is_base_of<IQuilletProtocolHandler, Interface>::value>
class HandlerInterfacePart : public Interface {
public:
    IQuilletProtocolHandlerHost* BoundHost() const { return nullptr; }

protected:
    ~HandlerInterfacePart() = default;
};

template <class Interface>
class HandlerInterfacePart<Interface, true> : public Interface {
public:
    void SetHandlerHost(IQuilletProtocolHandlerHost* host) override { m_host = host; }
    void ResetHandlerHost() override { m_host = nullptr; }
    void SetSession(IQuilletSession* session) override { m_session = session; }
    IQuilletProtocolHandlerHost* BoundHost() const { return m_host; }
    IQuilletSession* BoundSession() const { return m_session; }

protected:
    ~HandlerInterfacePart() = default;

private:
    IQuilletProtocolHandlerHost* m_host = nullptr;
    IQuilletSession* m_session = nullptr;
};
}  // namespace detail

template <class Interface, class Event>
class TStandInProtocolHandler : public detail::HandlerInterfacePart<Interface>, public StandInHandlerCore {
    static_assert(std::is_base_of<IObject, Interface>::value, "a handler interface is an object");
    static_assert(std::is_base_of<IEventProducer, Interface>::value, "a handler interface has a producer part");
    static_assert(std::is_base_of<IEvent, Event>::value, "the handler's events derive from IEvent");

public:
    TStandInProtocolHandler(uint32_t classId, uint32_t protocolId, std::u16string moduleName = u"Wendrop.dll")
        : StandInHandlerCore(std::move(moduleName), classId, protocolId) {}
    virtual ~TStandInProtocolHandler() = default;

    // IObject
    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return ClassId(); }
    void Release() override { ReleaseStandIn(); }
    void SetSelfReference(boost::shared_ptr<IObject> self) override { m_self = self; }

    // IEventProducer
    void AddEventSink(IEvent* sink, uint32_t cookie) override { Producer().AddEventSink(sink, cookie); }
    void RemoveEventSink(IEvent* sink) override { Producer().RemoveEventSink(sink); }
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override { Producer().SetEventSinkCookie(sink, cookie); }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override {
        Producer().AddWeakEventSink(sink, cookie);
    }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override { Producer().RemoveWeakEventSink(sink); }

    IObject* AsObject() override { return this; }

    // Answers the oldest pending request: `call` runs on every sink of the handler's event
    // interface at the next pump. Without a pending request it is delivered all the same.
    void Answer(std::function<void(Event&)> call) { AnswerAfter(0, std::move(call)); }
    void AnswerAfter(uint32_t delayMilliseconds, std::function<void(Event&)> call) {
        SettleOldest(RequestState::Answered);
        Deliver(delayMilliseconds, std::move(call), "answer");
    }
    // A push from the server: settles nothing.
    void Push(std::function<void(Event&)> call) { Deliver(0, std::move(call), "push"); }

protected:
    void Deliver(uint32_t delayMilliseconds, std::function<void(Event&)> call, const char* what) {
        Post(
            delayMilliseconds, [this, call = std::move(call)] { FireAll(call); }, what);
    }
    void FireAll(const std::function<void(Event&)>& call) {
        Producer().template Each<Event>([&](Event* sink) { call(*sink); });
    }
    // A bound social handler's request goes to the host as the link's send record: the host sends
    // it at once while connected, else keeps it and connects.
    void HandToHost(const std::vector<uint8_t>& bytes) override {
        if constexpr (std::is_base_of<IQuilletProtocolHandler, Interface>::value) {
            IQuilletProtocolHandlerHost* host = this->BoundHost();
            if (!host) return;
            CacheTask task;
            task.requestNumber = host->GetNextRequestNumber();
            task.messageId = static_cast<int16_t>(ProtocolId());
            task.payload = bytes.empty() ? nullptr : bytes.data();
            task.length = static_cast<uint32_t>(bytes.size());
            task.param1 = ClassId();
            task.param2 = 0;
            task.cacheFlag = 1;
            host->AddOneCacheTask(&task);
        }
    }
    void FireRequestTimeout() override {
        if constexpr (std::is_base_of<IQuilletProtocolHandlerEvent, Event>::value) {
            const uint32_t protocolId = ProtocolId();
            FireAll([protocolId](Event& sink) {
                static_cast<IQuilletProtocolHandlerEvent&>(sink).OnRequestTimeout(protocolId);
            });
        } else {
            Diagnose("StandInHandler::TimeOut: the handler's events have no time-out operation");
        }
    }

private:
    boost::weak_ptr<IObject> m_self;
};

}  // namespace wendrop
