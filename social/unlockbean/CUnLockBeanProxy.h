#pragma once
// The locked-currency requests of other subsystems: how much play currency is locked for a game
// (QueryLockInfo) and its unlocking (RequestUnlock). Each kind has its own handler, its own list
// in flight keyed by (k5, k6, k2) and its own 100 ms interval (ids 1 and 2) that counts the ticks
// of every entry from 1; an entry whose count reaches the kind's time-out ([SNSSystem]
// "QueryLockInfoTimeout" / "ReqUnlockTimeout", default 50 ticks) is reported as timed out.
//
//   proxy->Initialize(host);                     // the social builder, with the handler host
//   proxy->QueryLockInfo(k1, k2, k3, k4, k5, k6); // OnQueryLockInfoResult or OnQueryLockInfoTimeout
//   ...
//   proxy->Finalize();
#include <cstdint>
#include <vector>

#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "platform/sdk/IInterval2.h"
#include "platform/sdk/IIntervalEvent2.h"
#include "platform/sdk/IQueryLockInfoProtocolHandler.h"
#include "platform/sdk/IQueryLockInfoProtocolHandlerEvent.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/IRequestUnlockProtocolHandler.h"
#include "platform/sdk/IRequestUnlockProtocolHandlerEvent.h"
#include "social/interfaces/ISNSDataExchangeToSvrEvent.h"
#include "social/interfaces/IUnLockBeanProxy.h"
#include "social/interfaces/IUnLockBeanProxyEvent.h"

class CUnLockBeanProxy final
    : public ILogicObjectImpl<kUnLockBeanProxyClassId, 1, CUnLockBeanProxy,
                              IEventProducerImpl<CUnLockBeanProxy, IUnLockBeanProxyEvent, IUnLockBeanProxy>>,
      public TBaseProtocolHandlerHelper<CUnLockBeanProxy> {
public:
    static constexpr uint32_t kQueryTimerId = 1;
    static constexpr uint32_t kUnlockTimerId = 2;
    static constexpr uint32_t kTickMilliseconds = 100;
    static constexpr int32_t kDefaultTimeoutTicks = 50;
    static constexpr uint32_t kSendTimeoutMilliseconds = 60000;

    // One request in flight: its keys and the ticks counted since it was made, from 1.
    struct Pending {
        uint16_t k1 = 0;
        uint16_t k5 = 0;
        uint16_t k6 = 0;
        uint16_t k2 = 0;
        uint32_t ticks = 1;
    };

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CUnLockBeanProxy";
    ~CUnLockBeanProxy() override;

    bool Initialize(IQuilletProtocolHandlerHost* host) override;
    void Finalize() override;
    bool QueryLockInfo(uint16_t k1, uint16_t k2, uint16_t k3, uint16_t k4, uint16_t k5, uint16_t k6) override;
    bool RequestUnlock(uint16_t k1, uint16_t k2, uint16_t k3, uint16_t k4, uint16_t k5, uint16_t k6) override;

    const std::vector<Pending>& PendingQueriesForTesting() const { return m_queries.pending; }
    const std::vector<Pending>& PendingUnlocksForTesting() const { return m_unlocks.pending; }
    bool QueryTimerRunsForTesting() const { return m_queries.running; }
    bool UnlockTimerRunsForTesting() const { return m_unlocks.running; }

private:
    class DataExchangeSink final : public Sink<ISNSDataExchangeToSvrEvent> {
    public:
        using Sink::Sink;
        void OnQueryLockInfoResult(const void* answer, uint32_t length) override {
            owner().OnQueryAnswer(answer, length);
        }
        void OnRequestUnlockResult(const void* answer, uint32_t length) override {
            owner().OnUnlockAnswer(answer, length);
        }
    };
    class IntervalSink final : public Sink<IIntervalEvent2> {
    public:
        using Sink::Sink;
        void OnInterval(uint32_t timerId) override { owner().OnTick(timerId); }
    };
    class QuerySink final : public Sink<IQueryLockInfoProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        // A lost answer is counted out by the proxy's own ticks.
        void OnRequestTimeout(uint32_t) override {}
        void OnQueryLockInfoResult(const void* answer, uint32_t length) override {
            owner().m_dataExchangeSink.OnQueryLockInfoResult(answer, length);
        }
    };
    class UnlockSink final : public Sink<IRequestUnlockProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnRequestUnlockResult(const void* answer, uint32_t length) override {
            owner().m_dataExchangeSink.OnRequestUnlockResult(answer, length);
        }
    };

    // One kind of request: its list in flight, its interval and the interval's running flag.
    struct Kind {
        Kind(const char16_t* kindName, const char16_t* clearText, uint32_t id)
            : name(kindName), clearLine(clearText), timerId(id) {}
        const char16_t* name;       // in log lines
        const char16_t* clearLine;  // text as the hall logs it
        uint32_t timerId;
        int32_t timeoutTicks = kDefaultTimeoutTicks;
        std::vector<Pending> pending;  // request order
        bool running = false;
        FactoryObject<IInterval2> timer{[](IInterval2* t) { t->Stop(); }};
    };

    template <class H>
    bool Send(Kind& kind, ScopedHandler<H>& handler, uint16_t k1, uint16_t k2, uint16_t k3, uint16_t k4, uint16_t k5,
              uint16_t k6);
    void StartTimer(Kind& kind);
    void StopTimerWhenIdle(Kind& kind);
    // Takes out the entries of the answer's keys; true when there was one.
    bool Settle(Kind& kind, uint16_t k5, uint16_t k6, uint16_t k2);
    void OnQueryAnswer(const void* answer, uint32_t length);
    void OnUnlockAnswer(const void* answer, uint32_t length);
    void OnTick(uint32_t timerId);
    int32_t ReadTimeout(const char16_t* key);

    IQuilletProtocolHandlerHost* m_host = nullptr;  // borrowed

    DataExchangeSink m_dataExchangeSink{this};
    IntervalSink m_intervalSink{this};
    QuerySink m_querySink{this};
    UnlockSink m_unlockSink{this};

    // The intervals stop before their sink goes; the handlers leave the host and lose their sinks.
    Kind m_queries{u"QueryLockInfo", u"CUnLockBeanProxy : ClearInterval()111! m_bQueryLockInterWork: %d",
                   kQueryTimerId};
    Kind m_unlocks{u"RequestUnlock", u"CUnLockBeanProxy : ClearInterval()111! m_bReqUnlockInterWork: %d",
                   kUnlockTimerId};
    ScopedHandler<IQueryLockInfoProtocolHandler> m_query{&m_querySink, &SocialSystemHandsOut};
    ScopedHandler<IRequestUnlockProtocolHandler> m_unlock{&m_unlockSink, &SocialSystemHandsOut};
};
