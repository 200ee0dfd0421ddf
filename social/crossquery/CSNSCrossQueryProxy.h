#pragma once
// The cross-server queries of the social server: online status of a group's members, a group's
// online count, a group's ranking for one game type, the own rank and the players holding a range
// of ranks. Every query leaves through SendCrossQuery over the shared handler
// "QUILLET_QUERY_CROSS_SVR_PROTOCOL"; the cross query applies the answers. The proxy keeps only
// the rank queries in flight (so a rank is asked for once) and a periodic poll of group 1.
//
//   proxy->Initialize(host, relationships);  // shared handler, poll timer
//   proxy->GetMyRank(1, 1);                  // -1 while asked, then the rank from the answer
//
// Requests are answered (or time out) in the order sent; a request that times out gives up its
// rank queries, so they may be asked for again.
#include <cstdint>
#include <deque>
#include <vector>

#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "platform/sdk/IInterval.h"
#include "platform/sdk/IInterval2.h"
#include "platform/sdk/IIntervalEvent.h"
#include "platform/sdk/IIntervalEvent2.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/ISNSQueryCrossSvrProtocolHandler.h"
#include "platform/sdk/ISNSQueryCrossSvrProtocolHandlerEvent.h"
#include "social/interfaces/CrossSvrQueryRequest.h"
#include "social/interfaces/ISNSCrossQueryProxy.h"
#include "social/interfaces/ISNSCrossQueryProxyEvent.h"
#include "social/interfaces/ISNSDataExchangeToSvrEvent.h"

class IIdentoManager;
class ISNSPlaymateProvider;

class CSNSCrossQueryProxy final
    : public ILogicObjectImpl<kSNSCrossQueryProxyClassId, 1, CSNSCrossQueryProxy,
                              IEventProducerImpl<CSNSCrossQueryProxy, ISNSCrossQueryProxyEvent, ISNSCrossQueryProxy>> {
public:
    static constexpr uint32_t kPollTimerId = 0;
    static constexpr int32_t kDefaultPollSeconds = 300;
    static constexpr int32_t kMaxPollSeconds = 24 * 3600;
    static constexpr uint32_t kSendTimeoutMilliseconds = 60000;
    // Ranks up to this are always in the answers (never queued one by one); a range query pages
    // this many ranks further.
    static constexpr int16_t kTopRanks = 30;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSCrossQueryProxy SNS-RANK";
    ~CSNSCrossQueryProxy() override;

    bool Initialize(IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationshipManager) override;
    void Finalize() override;
    int16_t GetMyRank(int16_t group, int16_t gameType) override;
    ISNSPlaymate* GetPlaymateByRank(int16_t group, int16_t gameType, int16_t rank) override;
    bool QueryRank(int16_t group, int16_t gameType) override;
    bool QueryAllOnlineStatus() override;
    bool QueryOnlineCount(int16_t group) override;
    bool SendCrossQuery(CrossSvrQueryRequest* request) override;

    // The group's bit in a request's group mask; 0 for a group the server cannot be asked about.
    static uint32_t GroupMask(int16_t group);
    static uint64_t RankKey(int16_t group, int16_t gameType, int16_t rank);
    static uint32_t OwnRankKey(int16_t group, int16_t gameType);

    // For tests: the state the rules speak of.
    const std::vector<uint64_t>& PendingRanksForTesting() const { return m_pendingRanks; }
    const std::vector<uint32_t>& PendingOwnRanksForTesting() const { return m_pendingOwnRanks; }
    bool HasTimerForTesting() const { return m_interval || m_oldInterval; }

private:
    class DataExchangeSink : public Sink<ISNSDataExchangeToSvrEvent> {
    public:
        using Sink::Sink;
        void OnRankRecord(const CrossSvrRankRecord* record) override { owner().OnRankRecord(record); }
    };
    class IntervalSink : public Sink<IIntervalEvent2> {
    public:
        using Sink::Sink;
        void OnInterval(uint32_t timerId) override { owner().OnPollTick(timerId, false); }
    };
    class OldIntervalSink : public Sink<IIntervalEvent> {
    public:
        using Sink::Sink;
        void OnInterval(uint32_t timerId) override { owner().OnPollTick(timerId, true); }
    };
    class CrossSvrSink : public Sink<ISNSQueryCrossSvrProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override { owner().OnRequestTimeout(); }
        void OnGroupCountRecord(const GroupCountRecord*) override {}
        void OnQueryAnswerBegin() override {}
        void OnPlaymateRecord(const PlaymateInfo*) override {}
        void OnPlaymateStatus(const StatusRecord*) override {}
        void OnRankRecord(const CrossSvrRankRecord* record) override {
            owner().m_dataExchangeSink.OnRankRecord(record);
        }
        void OnQueryAnswerEnd() override { owner().OnQueryAnswerEnd(); }
    };

    // A request sent and not yet answered or timed out, with the rank queries it carries.
    struct InFlight {
        std::vector<uint64_t> rankKeys;
        std::vector<uint32_t> ownRankKeys;
    };

    void OnRankRecord(const CrossSvrRankRecord* record);
    void OnPollTick(uint32_t timerId, bool oldTimer);
    void OnRequestTimeout();
    void OnQueryAnswerEnd();

    void StartPollTimer();
    void StopPollTimer();
    int32_t ReadSetting(const char16_t* key, int32_t defaultValue);
    IIdentoManager* OwnPlayerManager();
    uint32_t OwnUin();
    bool SendKind(CrossSvrQueryRequest& request, CrossSvrQueryKind kind);
    void SendOnlinePoll();
    void RangeQuery(int16_t group, int16_t gameType, int16_t first, int16_t last);
    bool IsRankPending(int16_t group, int16_t gameType, int16_t rank) const;
    ISNSPlaymate* FindByRank(ISNSPlaymateProvider* provider, int16_t group, int16_t gameType, int16_t rank);
    bool RemovePendingRank(uint64_t key);
    bool RemovePendingOwnRank(uint32_t key);

    DataExchangeSink m_dataExchangeSink{this};
    IntervalSink m_intervalSink{this};
    OldIntervalSink m_oldIntervalSink{this};
    CrossSvrSink m_crossSvrSink{this};

    IQuilletProtocolHandlerHost* m_pHost = nullptr;           // borrowed
    ISNSRelationshipManager* m_pRelationships = nullptr;      // borrowed
    ISNSQueryCrossSvrProtocolHandler* m_pCrossSvr = nullptr;  // borrowed from the host
    std::vector<uint64_t> m_pendingRanks;                     // insertion order
    std::vector<uint32_t> m_pendingOwnRanks;                  // insertion order
    std::deque<InFlight> m_inFlight;                          // oldest first
    bool m_allOnlineQueried = false;

    // Released from the last up: the timers stop before their sinks go, the shared handler loses
    // its sink.
    ScopedSink<> m_crossSvr{&m_crossSvrSink};
    FactoryObject<IInterval2> m_interval{[](IInterval2* timer) { timer->Stop(); }};
    FactoryObject<IInterval> m_oldInterval{[](IInterval* timer) { timer->Stop(); }};
};
