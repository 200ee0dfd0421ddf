#pragma once
// Asks the social server where a game can start quickly. One lookup per game id is in flight;
// the time-out is counted locally in 100 ms ticks against [SNSSystem] "QuickGameQueryTimeout", so
// a lookup fails on the first tick at which the ticks before it have summed to the time-out (with
// 3000 ms, on the 31st). An answer for a game no longer pending is ignored.
//
//   query->Initialize(host);                                  // handler made and put into the host
//   query->GetQuickGameInfo(gameId, 65535, 65535, 0, 0, appId, -1);
//   // later: OnQuickGameQuerySuccess(answer, 0) or OnQuickGameQueryFail(app, game, word, reason)
#include <cstdint>
#include <vector>

#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "platform/sdk/IAppQuickGameProtocolHandler.h"
#include "platform/sdk/IAppQuickGameProtocolHandlerEvent.h"
#include "platform/sdk/IInterval2.h"
#include "platform/sdk/IIntervalEvent2.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "social/interfaces/IQuickGameQuery.h"
#include "social/interfaces/IQuickGameQueryEvent.h"
#include "social/interfaces/ISNSDataExchangeToSvrEvent.h"
#include "social/interfaces/QuickGameAnswer.h"

class CQuickGameQuery final
    : public ILogicObjectImpl<kQuickGameQueryClassId, 1, CQuickGameQuery,
                              IEventProducerImpl<CQuickGameQuery, IQuickGameQueryEvent, IQuickGameQuery>>,
      public TBaseProtocolHandlerHelper<CQuickGameQuery> {
public:
    static constexpr uint32_t kTickMilliseconds = 100;
    static constexpr uint32_t kTickTimerId = 0;
    static constexpr int32_t kDefaultTimeoutMilliseconds = 3000;
    static constexpr uint32_t kSendTimeoutMilliseconds = 60000;

    // A lookup waiting for its answer.
    struct PendingLookup {
        uint32_t applicationId = 0;  // always 0 here
        uint16_t gameId = 0;
        uint8_t reserved[2] = {};
        uint32_t callerWord = 0;
        uint32_t elapsedMilliseconds = 0;
    };
    static_assert(sizeof(PendingLookup) == 16, "a pending lookup is 16 bytes");

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CQuickGameQuery ";
    ~CQuickGameQuery() override;

    bool Initialize(IQuilletProtocolHandlerHost* host) override;
    void Finalize() override;
    bool GetQuickGameInfo(uint16_t gameId, uint16_t serverId, uint16_t roomId, uint32_t sceneId, uint32_t reserve,
                          int32_t specifyAppId, int32_t expectAppId) override;
    bool QueryNodeQuickGame(uint16_t gameId, int16_t expectGameId, uint32_t nodeId, uint32_t callerWord, int32_t appId,
                            int32_t expectAppId) override;

    // For tests: the state the rules speak of.
    const std::vector<PendingLookup>& PendingForTesting() const { return m_pending; }
    bool IsTimerRunningForTesting() const { return m_timerRunning; }
    int32_t TimeoutForTesting() const { return m_timeoutMilliseconds; }

private:
    class DataExchangeSink : public Sink<ISNSDataExchangeToSvrEvent> {
    public:
        using Sink::Sink;
        void OnQuickGameAnswer(const QuickGameAnswer* answer) override { owner().OnQuickGameAnswer(answer); }
    };
    class IntervalSink : public Sink<IIntervalEvent2> {
    public:
        using Sink::Sink;
        void OnInterval(uint32_t timerId) override { owner().OnTick(timerId); }
    };
    class QuickGameSink : public Sink<IAppQuickGameProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        // The lookups keep their own time-out.
        void OnRequestTimeout(uint32_t) override {}
        void OnGetQuickGameInfo(const void* answer, uint32_t length) override {
            owner().OnGetQuickGameInfo(answer, length);
        }
    };

    void OnGetQuickGameInfo(const void* answer, uint32_t length);
    void OnQuickGameAnswer(const QuickGameAnswer* answer);
    void OnTick(uint32_t timerId);

    bool IsPending(uint16_t gameId) const;
    // Appends the lookup, starting the tick timer when it is not running.
    void AddPending(uint16_t gameId, uint32_t callerWord);
    void RemovePending(uint16_t gameId);
    bool Send(const QuickGameRequest& request, uint16_t gameId);
    void StartTimer();
    void StopTimer();

    DataExchangeSink m_dataExchangeSink{this};
    IntervalSink m_intervalSink{this};
    QuickGameSink m_quickGameSink{this};

    IQuilletProtocolHandlerHost* m_pHost = nullptr;  // borrowed
    std::vector<PendingLookup> m_pending;            // request order
    int32_t m_timeoutMilliseconds = kDefaultTimeoutMilliseconds;
    bool m_timerRunning = false;

    // The handler leaves the host and loses its sink before its release; the timer stops before
    // its sink goes.
    ScopedHandler<IAppQuickGameProtocolHandler> m_handler{&m_quickGameSink};
    FactoryObject<IInterval2> m_timer{[](IInterval2* timer) { timer->Stop(); }};
};
