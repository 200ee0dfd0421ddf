/*
 * Declares the object that turns traffic from the session, the protocol handlers, the recent
 * playmates and a timer into changes of the player's groups and events for its listeners. Small
 * nested sinks take the callbacks and hand those that matter to the private On... methods, which
 * work on the shared lists of groups, batched moves and pending friend requests. A caller runs
 * Initialize first and Finalize last; between them a login success starts the fetch, and later
 * pushes carry the outcome of each move. The order in which the data members are declared is part
 * of the design, since it decides the order of release.
 */
#pragma once
// The player's relationships on the social server. It owns the playmate collection, one group
// provider per group (1 to 4, the messenger friends -2 and any group the server reports), the
// recent playmates and the protocol handlers of the relationship traffic, including the session's
// login, heartbeat and logout handlers. Group lists change only with the server's pushes: a move
// asked for is sent, and the success push moves the playmate. Moves of messenger friends may be
// batched: their outcome is summed up once every move has its answer, or after 5 s.
//
//   manager->Initialize(host);       // groups, recent playmates, handlers
//   // hall event 12: login record, session Login, notice subscribe
//   // login success: heartbeat, then the fetch of the groups
//   manager->UpdateRelationship(&request, &result);
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/HolderGroup.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "platform/sdk/IGlobalEventBroadcastEvent.h"
#include "platform/sdk/INoticeSubscribeProtocolHandler.h"
#include "platform/sdk/INoticeSubscribeProtocolHandlerEvent.h"
#include "platform/sdk/INoticeUnSubscribeProtocolHandler.h"
#include "platform/sdk/INoticeUnSubscribeProtocolHandlerEvent.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/IQuilletSessionProtocolHandler.h"
#include "platform/sdk/ISNSFetchProtocolHandler.h"
#include "platform/sdk/ISNSFetchProtocolHandlerEvent.h"
#include "platform/sdk/ISNSNotifyReportProtocolHandlerEvent.h"
#include "platform/sdk/ISNSQueryCrossSvrProtocolHandlerEvent.h"
#include "platform/sdk/ISNSReportProtocolHandler.h"
#include "platform/sdk/ISNSReportProtocolHandlerEvent.h"
#include "platform/sdk/ISNSRequestTelluGroupProtocolHandlerEvent.h"
#include "platform/sdk/ISNSUpdateAckWithVerifyProtocolHandler.h"
#include "platform/sdk/ISNSUpdateAckWithVerifyProtocolHandlerEvent.h"
#include "platform/sdk/ISNSUpdateInitiateProtocolHandler.h"
#include "platform/sdk/ISNSUpdateInitiateProtocolHandlerEvent.h"
#include "platform/sdk/ISNSUpdateNotifyFailProtocolHandler.h"
#include "platform/sdk/ISNSUpdateNotifyFailProtocolHandlerEvent.h"
#include "platform/sdk/ISNSUpdateNotifySuccessProtocolHandler.h"
#include "platform/sdk/ISNSUpdateNotifySuccessProtocolHandlerEvent.h"
#include "platform/sdk/ISNSUpdateNotifyWithVerifyProtocolHandler.h"
#include "platform/sdk/ISNSUpdateNotifyWithVerifyProtocolHandlerEvent.h"
#include "platform/sdk/ITimeout2.h"
#include "platform/sdk/ITimeoutEvent2.h"
#include "social/interfaces/IQuilletSession.h"
#include "social/interfaces/IQuilletSessionEvent.h"
#include "social/interfaces/ISNSPlaymateCollection.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/ISNSRelationshipManagerEvent.h"
#include "social/interfaces/ISNSUpdateRecentPlaymate.h"
#include "social/interfaces/ISNSUpdateRecentPlaymateEvent.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/relationship/RelationshipWire.h"

class CSNSRelationshipManager final
    : public ILogicObjectImpl<
          kSNSRelationshipManagerClassId, 1, CSNSRelationshipManager,
          IEventProducerImpl<CSNSRelationshipManager, ISNSRelationshipManagerEvent, ISNSRelationshipManager>>,
      public TBaseProtocolHandlerHelper<CSNSRelationshipManager> {
public:
    static constexpr uint32_t kBatchTimerId = 1;
    // This one counts in seconds, while the limits below count in milliseconds. With 5, a batch
    // still waits 4999 ms after it was closed and is summed up at 5000 ms.
    static constexpr uint32_t kBatchSeconds = 5;
    static constexpr uint32_t kLoginTimeoutMilliseconds = 60000;
    // When this runs out, the call ends in the empty OnRequestTimeout of HandlerSink, so an
    // unanswered fetch raises no event for the listeners.
    static constexpr uint32_t kFetchTimeoutMilliseconds = 60000;
    static constexpr uint32_t kUnsubscribeTimeoutMilliseconds = 60000;
    // The groups a player can have, the messenger group included; the server's list is cut there.
    static constexpr size_t kMaxGroups = 100;
    // A batched move starts as kPending and takes its first answer; a repeated answer does not
    // count again. Whatever is still pending when the time runs out is counted as failed.
    enum AddState : uint16_t { kPending = 0, kSucceeded = 1, kFailed = 2 };

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSRelationshipManager";
    virtual ~CSNSRelationshipManager();

    int32_t OnRegister() override;
    // Returns false for a null host and for a host without a session. UpdateRelationship may still
    // be called after such a failure and then reports that nothing was sent.
    bool Initialize(IQuilletProtocolHandlerHost* host) override;
    // Sends the logout and the notice unsubscription before the handlers are taken out, because
    // both requests travel through those handlers. Afterwards the group count is 0 and
    // FindPlaymate finds nobody.
    void Finalize() override;
    // Gives null for UIN 0 and for a UIN the collection does not hold. The playmate lives in
    // m_collection, so the pointer must not be kept beyond Finalize.
    ISNSPlaymate* FindPlaymate(uint32_t uin) override;
    // Leaves out the messenger group, which has no index: 4 after Initialize, 5 once the server
    // has reported one group of its own.
    uint16_t GetGroupCount() override;
    // Resolves the index through m_indexList; an index past its end gives null.
    ISNSPlaymateProvider* GetProviderByIndex(uint16_t index) override;
    // Also reaches the messenger group, whose -2 is 65534 in this unsigned type. An unknown id
    // gives null.
    ISNSPlaymateProvider* GetProviderByGroupId(uint16_t groupId) override;
    bool IsInGroup(uint16_t groupId, uint32_t uin) override;
    void BeginUpdateRelationship() override;
    // Returns true just when the move went out, with result -1 for a single move and 0 for a
    // batched one. It returns false with 1 when there is no session, 2 when the target is the
    // recent group, 3 when the playmate is already in the target, and a code of its own when the
    // handler refuses. A null request also gives false.
    bool UpdateRelationship(const UpdateRelationshipRequest* request, int32_t* result) override;
    // Closes the batch to further moves but keeps its entries, which wait for their answers or for
    // the timer.
    void EndUpdateRelationship() override;
    // Looks up the pending request by the asker's UIN. Accept sends code 1; refuse sends 0; the
    // third answer sends 0 and also asks for a move to the blacklist unless the asker is there;
    // ignore drops the request without sending. Other codes leave it pending.
    void AckAddFriend(const AckAddFriendAnswer* answer) override;

    // For tests: the state the rules speak of.
    bool BatchFlagForTesting() const { return m_batch; }
    size_t TelluAddCountForTesting() const { return m_telluAdds.size(); }
    size_t PendingAddFriendCountForTesting() const { return m_addFriendRequests.size(); }
    bool ReportReadyForTesting() const { return m_reportReady; }
    const std::vector<std::pair<uint16_t, uint16_t>>& IndexListForTesting() const { return m_indexList; }

private:
    class BroadcastSink : public Sink<IGlobalEventBroadcastEvent> {
    public:
        using Sink::Sink;
        // Just the event id is passed on; the three arguments are dropped.
        void OnGlobalEvent(uint32_t id, uint32_t, uint32_t, uint32_t) override { owner().OnGlobalEvent(id); }
    };
    class RecentSink : public Sink<ISNSUpdateRecentPlaymateEvent> {
    public:
        using Sink::Sink;
        void OnRecentPlaymateLoaded() override { owner().OnRecentPlaymateLoaded(); }
        void OnRecentPlaymateMoved(uint32_t uin) override { owner().OnRecentPlaymateMoved(uin); }
        void OnRecentPlaymateChanged(int16_t removedCount, const uint32_t* removed, int16_t addedCount,
                                     const uint32_t* added) override {
            owner().OnRecentPlaymateChanged(removedCount, removed, addedCount, added);
        }
    };
    class TimerSink : public Sink<ITimeoutEvent2> {
    public:
        using Sink::Sink;
        void OnTimeout(uint32_t timerId) override { owner().OnTimeout(timerId); }
    };
    // A failed login and a kick are left without effect here, so neither touches the groups or a
    // running batch.
    class SessionSink : public Sink<IQuilletSessionEvent> {
    public:
        using Sink::Sink;
        void OnLoginSucc() override { owner().OnLoginSucc(); }
        void OnLoginFail() override {}
        void OnKicked(uint32_t) override {}
    };
    // Handler sinks: the time-outs and the plain answers need nothing here.
    template <class E>
    class HandlerSink : public Sink<E> {
    public:
        using Sink<E>::Sink;
        void OnRequestTimeout(uint32_t) override {}
    };
    class FetchSink : public HandlerSink<ISNSFetchProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnFetchRelationshipResult(const void* answer, uint32_t length) override {
            owner().OnFetchRelationshipResult(answer, length);
        }
    };
    // The direct answer to a move request is not its outcome. That comes later through SuccessSink
    // or FailSink, which is why the result is dropped here.
    class UpdateInitiateSink : public HandlerSink<ISNSUpdateInitiateProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnUpdateInitiateResult(const void*, uint32_t) override {}
    };
    class SuccessSink : public HandlerSink<ISNSUpdateNotifySuccessProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnNotifyUpdateSuccess(const void* push, uint32_t length) override {
            owner().OnNotifyUpdateSuccess(push, length);
        }
    };
    class FailSink : public HandlerSink<ISNSUpdateNotifyFailProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnNotifyUpdateFail(const void* push, uint32_t length) override {
            owner().OnNotifyUpdateFail(push, length);
        }
    };
    class WithVerifySink : public HandlerSink<ISNSUpdateNotifyWithVerifyProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnNotifyUpdateWithVerify(const void* push, uint32_t length) override {
            owner().OnNotifyAddFriend(push, length);
        }
    };
    class AckSink : public HandlerSink<ISNSUpdateAckWithVerifyProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnAckWithVerifyResult(const void*, uint32_t) override {}
    };
    class TelluGroupSink : public HandlerSink<ISNSRequestTelluGroupProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        // The answer comes without a length, so the owner has to limit the entry count it reads
        // from the record.
        void OnResponseFriendGroups(const void* answer) override { owner().OnResponseFriendGroups(answer); }
    };
    class NotifyReportSink : public HandlerSink<ISNSNotifyReportProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        // The push may be null with length 0; its arrival matters here, not its content.
        void OnNotifyReport(void* push, uint32_t length) override { owner().OnNotifyReport(push, length); }
    };
    // Of a cross-server answer, just the playmate records reach the owner.
    class CrossSvrSink : public HandlerSink<ISNSQueryCrossSvrProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnGroupCountRecord(const GroupCountRecord*) override {}
        void OnQueryAnswerBegin() override {}
        void OnPlaymateRecord(const PlaymateInfo* record) override { owner().OnCrossPlaymateRecord(record); }
        void OnPlaymateStatus(const StatusRecord*) override {}
        void OnRankRecord(const CrossSvrRankRecord*) override {}
        void OnQueryAnswerEnd() override {}
    };
    class ReportSink : public HandlerSink<ISNSReportProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnReportResult(const void*, uint32_t) override {}
    };
    class NoticeSubscribeSink : public HandlerSink<INoticeSubscribeProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnSubscribeResult(const void*, uint32_t) override {}
    };
    class NoticeUnSubscribeSink : public HandlerSink<INoticeUnSubscribeProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnUnSubscribeResult(const void*, uint32_t) override {}
    };

    struct Group {
        uint16_t id = 0;
        HostObject<ISNSPlaymateProvider> provider{[](ISNSPlaymateProvider* p) { p->Uninitialize(); }};
    };
    // One entry per UIN: asking again for a UIN already in the batch sends the move as a single
    // one and adds no second entry.
    struct TelluAdd {
        uint32_t uin = 0;
        uint16_t state = kPending;
    };
    // What the server needs back in the acknowledgement. There is one per asker, and a later push
    // from the same asker replaces the word and the data.
    struct AddFriendRequest {
        uint32_t askerUin = 0;
        uint16_t verifyWord = 0;
        std::array<uint8_t, relationship::kVerifyDataSize> verifyData{};
    };

    // Events
    void OnGlobalEvent(uint32_t id);
    void OnRecentPlaymateLoaded();
    void OnRecentPlaymateMoved(uint32_t uin);
    // A negative count drops the whole change. Listeners hear about real changes of the recent
    // group, while the report to the server carries both lists as given.
    void OnRecentPlaymateChanged(int16_t removedCount, const uint32_t* removed, int16_t addedCount,
                                 const uint32_t* added);
    void OnTimeout(uint32_t timerId);
    void OnLoginSucc();
    // Answers too short to read change nothing. Known groups keep their names, unknown ids get a
    // new provider with the next index, and group -1 is skipped.
    void OnFetchRelationshipResult(const void* answer, uint32_t length);
    // The from group told to the listeners is where this client held the playmate, not what the
    // push says. A batched UIN is counted in the batch instead of raising an event.
    void OnNotifyUpdateSuccess(const void* push, uint32_t length);
    void OnNotifyUpdateFail(const void* push, uint32_t length);
    void OnNotifyAddFriend(const void* push, uint32_t length);
    void OnResponseFriendGroups(const void* answer);
    void OnNotifyReport(void* push, uint32_t length);
    void OnCrossPlaymateRecord(const PlaymateInfo* record);

    // Steps
    bool CreateGroups();
    ISNSPlaymateProvider* MakeProvider(const GroupRecord& record);
    bool CreateHandlers();
    void ReleaseHandlers();
    void ReleaseGroups();
    bool ReadOwnUin(uint32_t* uin);
    // The bool tells whether the state could be read, the out value is the flag itself: state 7
    // gives 1, state 0 gives 0. Without the state, the hall event sends nothing and stays
    // unhandled, so a later one can still log in.
    bool ReadStateFlag(uint32_t* flag);
    uint32_t HallVersion();
    void ReportMove(uint32_t uin, uint16_t fromGroup, uint16_t toGroup, relationship::MoveStage stage);
    // The -1 comes back as 65535, so compare it with a uint16_t value; against a plain int -1 the
    // test would never match.
    uint16_t HoldingGroup(uint32_t uin);  // the first of 1, 2, 4 that holds the UIN, else -1
    // Prefers the nick of the push; if that is empty, the playmate's show nick is used, which is
    // the UIN as text when there is no nick.
    std::u16string NickOf(uint32_t uin, const std::u16string& pushed);
    // Clears the lowest bit and leaves the others, so flags 3 become 2.
    void ClearRelationFlag(uint32_t uin);
    void UploadRecentList();
    void SetReportReady();
    // The entry lives by value in m_telluAdds, so the pointer holds just until that vector grows
    // or is cleared.
    TelluAdd* FindTelluAdd(uint32_t uin);
    void MarkTelluAdd(TelluAdd& entry, AddState state);
    void StartBatchTimer();
    void StopBatchTimer();
    void FinishTelluAdds();

    // The sinks are declared before the holders that refer to them. Members are destroyed in
    // reverse order, so a sink outlives whatever could still call it.
    BroadcastSink m_broadcastSink{this};
    RecentSink m_recentSink{this};
    TimerSink m_timerSink{this};
    SessionSink m_sessionSink{this};
    FetchSink m_fetchSink{this};
    UpdateInitiateSink m_updateInitiateSink{this};
    SuccessSink m_successSink{this};
    FailSink m_failSink{this};
    WithVerifySink m_withVerifySink{this};
    AckSink m_ackSink{this};
    TelluGroupSink m_telluGroupSink{this};
    NotifyReportSink m_notifyReportSink{this};
    CrossSvrSink m_crossSvrSink{this};
    ReportSink m_reportSink{this};
    NoticeSubscribeSink m_noticeSubscribeSink{this};
    NoticeUnSubscribeSink m_noticeUnSubscribeSink{this};

    IQuilletProtocolHandlerHost* m_pHost = nullptr;          // borrowed
    IQuilletSession* m_pSession = nullptr;                   // borrowed from the host
    // The index is not a position in m_groups, which also holds the messenger group. A group 7
    // reported after the four fixed ones is stored as {4, 7}.
    std::vector<std::pair<uint16_t, uint16_t>> m_indexList;  // {index, group id}, creation order
    uint16_t m_providerCounter = 0xffff;                     // the first provider gets index 0
    bool m_batch = false;
    std::vector<TelluAdd> m_telluAdds;
    // Both counters are 16 bits wide like the arguments of the result event they are handed to.
    int16_t m_succeeded = 0;
    int16_t m_failed = 0;
    std::vector<AddFriendRequest> m_addFriendRequests;
    bool m_fetched = false;
    bool m_recentLoaded = false;
    // Stays false while a fetched list and a loaded recent list still lack the server's first
    // report push. Once true, later pushes do not upload the list again.
    bool m_reportReady = false;
    bool m_timerRunning = false;

    // Released from the last up: the handlers leave the session and the host and go, the shared
    // handlers and the session lose their sinks, the recent playmates and the groups go before
    // the collection their members live in, and the timer stops before its sink goes.
    FactoryObject<ITimeout2> m_timer{[](ITimeout2* timer) { timer->Stop(); }};
    HostObject<ISNSPlaymateCollection> m_collection;
    // Held by pointer, so a Group keeps its address when the vector grows.
    std::vector<std::unique_ptr<Group>> m_groups;  // creation order
    HostObject<ISNSUpdateRecentPlaymate> m_recent;
    // Declared after m_recent, so the sink is detached while the object it observes is still
    // there.
    ScopedSink<> m_recentObservation{&m_recentSink};
    GlobalSubscription m_broadcast{&m_broadcastSink};
    // The handlers and subscriptions the handler release takes down once the handlers have left
    // the session, released from the last up: the session-scoped handlers, the session's login,
    // heartbeat and logout handlers, the shared handlers' sinks, the host-scoped handlers (leaving
    // the host), the session's sink.
    struct Held {
        // The logout, heartbeat and login handlers are missing from this list because they are
        // given no sink. The order of the initializers does not matter, but the order of the
        // members below does.
        explicit Held(CSNSRelationshipManager& o)
            : sessionObservation{&o.m_sessionSink},
              noticeUnSubscribe{&o.m_noticeUnSubscribeSink},
              noticeSubscribe{&o.m_noticeSubscribeSink},
              fail{&o.m_failSink},
              success{&o.m_successSink},
              withVerify{&o.m_withVerifySink},
              report{&o.m_reportSink},
              crossSvr{&o.m_crossSvrSink},
              notifyReport{&o.m_notifyReportSink},
              telluGroup{&o.m_telluGroupSink},
              ack{&o.m_ackSink},
              updateFromTellu{&o.m_updateInitiateSink},
              update{&o.m_updateInitiateSink},
              fetch{&o.m_fetchSink} {}
        ScopedSink<> sessionObservation;
        // Put into the host.
        ScopedHandler<INoticeUnSubscribeProtocolHandler> noticeUnSubscribe;
        ScopedHandler<INoticeSubscribeProtocolHandler> noticeSubscribe;
        ScopedHandler<ISNSUpdateNotifyFailProtocolHandler> fail;
        ScopedHandler<ISNSUpdateNotifySuccessProtocolHandler> success;
        ScopedHandler<ISNSUpdateNotifyWithVerifyProtocolHandler> withVerify;
        ScopedHandler<ISNSReportProtocolHandler> report;
        // The shared handlers the host hands out.
        ScopedSink<> crossSvr;
        ScopedSink<> notifyReport;
        ScopedSink<> telluGroup;
        // Given to the session.
        ScopedHandler<IQuilletSessionProtocolHandler> logout;
        ScopedHandler<IQuilletSessionProtocolHandler> heart;
        ScopedHandler<IQuilletSessionProtocolHandler> login;
        ScopedHandler<ISNSUpdateAckWithVerifyProtocolHandler> ack;
        // Takes the moves that start in the messenger group, the next one the other moves. Both
        // share one sink, as neither answer is used.
        ScopedHandler<ISNSUpdateInitiateProtocolHandler> updateFromTellu;
        ScopedHandler<ISNSUpdateInitiateProtocolHandler> update;
        ScopedHandler<ISNSFetchProtocolHandler> fetch;
    };
    // The last member, so it goes first on destruction. It also needs the sinks above to exist,
    // because Held takes their addresses.
    HolderGroup<Held, CSNSRelationshipManager> m_held{*this};
};
