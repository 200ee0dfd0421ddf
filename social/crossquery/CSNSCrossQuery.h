#pragma once
// What the social server says about playmates beyond the group lists, for the social user
// interface: their information and online state from report pushes and cross-server answers,
// each playmate's game-status list, the ranking of group 1 per game type, the ranked counts per
// group and game type, invitations to play and status flags. It owns the cross-server query
// proxy, the invitation object and the status proxy, writes what it learns into the playmate
// records and groups and announces it on ISNSCrossQueryEvent.
//
//   crossQuery->Initialize(host, relationships);   // proxy, invitations, status, game-list handler
//   crossQuery->GetGameStatusList(uin);            // OnGetGameStatusList when the list arrives
//
// Ranks are kept for group 1: a rank record places the player (locally when the server sent no
// rank), a playmate leaving group 1 moves the ones behind up, and a change of the own game value
// moves the own rank.
#include <cstdint>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/HolderGroup.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "ownplayer/interfaces/IIdentoManagerEvent.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/ISNSGetGameListProtocolHandler.h"
#include "platform/sdk/ISNSGetGameListProtocolHandlerEvent.h"
#include "platform/sdk/ISNSNotifyReportProtocolHandlerEvent.h"
#include "platform/sdk/ISNSQueryCrossSvrProtocolHandlerEvent.h"
#include "social/interfaces/IQuilletSession.h"
#include "social/interfaces/IQuilletSessionEvent.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSCrossQueryEvent.h"
#include "social/interfaces/ISNSCrossQueryProxy.h"
#include "social/interfaces/ISNSDataExchangeToSvrEvent.h"
#include "social/interfaces/ISNSInviteToPlayGame.h"
#include "social/interfaces/ISNSInviteToPlayGameEvent.h"
#include "social/interfaces/ISNSRelationshipManagerEvent.h"
#include "social/interfaces/ISNSStatusProxy.h"
#include "social/interfaces/ISNSStatusProxyEvent.h"

class ISNSPlaymate;
class ISNSPlaymateProvider;

class CSNSCrossQuery final
    : public ILogicObjectImpl<kSNSCrossQueryClassId, 1, CSNSCrossQuery,
                              IEventProducerImpl<CSNSCrossQuery, ISNSCrossQueryEvent, ISNSCrossQuery>>,
      public TBaseProtocolHandlerHelper<CSNSCrossQuery> {
public:
    static constexpr uint32_t kGameListTimeoutMilliseconds = 60000;
    static constexpr int16_t kRankedGroup = 1;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSCrossQuery SNS-RANK";
    ~CSNSCrossQuery() override;

    bool Initialize(IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationshipManager) override;
    void Finalize() override;
    ISNSRelationshipManager* GetRelationshipManager() override { return m_pRelationships; }
    void SetStatusFlag(uint32_t uin, uint32_t flag, bool add) override;
    bool InviteToPlay(const InviteRequest* request) override;
    void GetGameStatusList(uint32_t uin) override;
    int32_t ReservedQueryA(uint32_t, uint32_t) override { return -1; }
    int32_t ReservedQueryB(uint32_t, uint32_t, uint32_t) override { return 0; }
    bool QueryRank(int16_t group, int16_t gameType) override;
    bool QueryAllOnlineStatus() override;

    // For tests and the host run: the proxy the object speaks through.
    ISNSCrossQueryProxy* ProxyForTesting() { return m_held->proxy.get(); }

private:
    class DataExchangeSink : public Sink<ISNSDataExchangeToSvrEvent> {
    public:
        using Sink::Sink;
        void OnReportBegin() override { owner().FireEvent(&ISNSCrossQueryEvent::OnPlaymateInfoBegin); }
        void OnPlaymateRecord(const PlaymateInfo* record) override { owner().OnPlaymateRecord(record); }
        void OnReportEnd() override { owner().FireEvent(&ISNSCrossQueryEvent::OnPlaymateInfoEnd); }
        void OnGetGameStatusList(const GameStatusList* response) override { owner().OnGetGameStatusList(response); }
        void OnGroupCountRecord(const GroupCountRecord* record) override { owner().OnGroupCountRecord(record); }
        void OnRankRecord(const CrossSvrRankRecord* record) override { owner().OnRankRecord(record); }
        void OnCrossAnswerEnd() override {
            owner().FireEvent(&ISNSCrossQueryEvent::OnPlaymateInfoEnd);
            owner().FireEvent(&ISNSCrossQueryEvent::OnCrossAnswerEnd);
        }
    };
    class RelationshipSink : public Sink<ISNSRelationshipManagerEvent> {
    public:
        using Sink::Sink;
        void OnFetchRelationshipSuccess() override {}
        void OnUpdateRelationshipFail(const UpdateFailInfo*) override {}
        void OnUpdateRelationshipSuccess(const UpdateSuccessInfo* info) override {
            owner().OnUpdateRelationshipSuccess(info);
        }
        void OnNotifyAddFriend(const AddFriendRequestInfo*) override {}
        void OnGroupChanged(uint32_t, bool) override {}
        void OnAddFromTelluFriendResult(int16_t succeeded, int16_t failed) override {
            owner().OnAddFromTelluFriendResult(succeeded, failed);
        }
    };
    class IdentoSink : public Sink<IIdentoManagerEvent> {
    public:
        using Sink::Sink;
        void OnValue64Changed(uint32_t code, uint32_t low, uint32_t high) override {
            owner().OnValue64Changed(code, low, high);
        }
    };
    class InviteSink : public Sink<ISNSInviteToPlayGameEvent> {
    public:
        using Sink::Sink;
        void OnNotifyInvite(const InviteRequest* invitation) override {
            if (invitation) owner().FireEvent(&ISNSCrossQueryEvent::OnNotifyInvite, invitation);
        }
        void OnInviterInfo(const PlaymateInfo* record) override { owner().OnPlaymateRecord(record); }
    };
    class StatusSink : public Sink<ISNSStatusProxyEvent> {
    public:
        using Sink::Sink;
        void OnStatusUpdateBegin() override { owner().FireEvent(&ISNSCrossQueryEvent::OnStatusUpdateBegin); }
        void OnStatusUpdateEnd() override { owner().FireEvent(&ISNSCrossQueryEvent::OnStatusUpdateEnd); }
        void OnStatusReset(uint32_t word) override { owner().FireEvent(&ISNSCrossQueryEvent::OnStatusReset, word); }
        void OnSetFlagResult(uint32_t uin, uint32_t flag, bool added) override {
            owner().FireEvent(&ISNSCrossQueryEvent::OnStatusFlagSet, uin, flag, static_cast<uint32_t>(added));
        }
        void OnNotifyStatus(uint32_t uin, uint32_t oldStatus, uint32_t newWord) override {
            owner().FireEvent(&ISNSCrossQueryEvent::OnNotifyStatus, uin, oldStatus, newWord);
        }
        void OnPlaymateInfoArrived(const PlaymateInfo* record) override { owner().OnPlaymateRecord(record); }
        void OnPlaymateUpdated(uint32_t uin) override {
            owner().FireEvent(&ISNSCrossQueryEvent::OnStatusPlaymateUpdated, uin);
        }
    };
    class GameListSink : public Sink<ISNSGetGameListProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnGetGameStatusList(const GameStatusList* response) override {
            owner().m_dataExchangeSink.OnGetGameStatusList(response);
        }
    };
    class SessionSink : public Sink<IQuilletSessionEvent> {
    public:
        using Sink::Sink;
        void OnLoginSucc() override { owner().OnLoginSucc(); }
        void OnLoginFail() override {}
        void OnKicked(uint32_t) override {}
    };
    class NotifyReportSink : public Sink<ISNSNotifyReportProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnNotifyReport(void* push, uint32_t length) override { owner().OnNotifyReport(push, length); }
    };
    class CrossSvrSink : public Sink<ISNSQueryCrossSvrProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnGroupCountRecord(const GroupCountRecord* record) override {
            owner().m_dataExchangeSink.OnGroupCountRecord(record);
        }
        void OnQueryAnswerBegin() override {
            owner().FireEvent(&ISNSCrossQueryEvent::OnPlaymateInfoBegin);
            owner().FireEvent(&ISNSCrossQueryEvent::OnCrossAnswerBegin);
        }
        void OnPlaymateRecord(const PlaymateInfo* record) override {
            if (record) owner().m_dataExchangeSink.OnPlaymateRecord(record);
        }
        void OnPlaymateStatus(const StatusRecord*) override {}
        void OnRankRecord(const CrossSvrRankRecord* record) override {
            owner().m_dataExchangeSink.OnRankRecord(record);
        }
        void OnQueryAnswerEnd() override { owner().m_dataExchangeSink.OnCrossAnswerEnd(); }
    };

    // Answer bodies
    void OnPlaymateRecord(const PlaymateInfo* record);
    void OnGetGameStatusList(const GameStatusList* response);
    void OnGroupCountRecord(const GroupCountRecord* record);
    void OnRankRecord(const CrossSvrRankRecord* record);
    void OnNotifyReport(void* push, uint32_t length);
    // Other events
    void OnUpdateRelationshipSuccess(const UpdateSuccessInfo* info);
    void OnAddFromTelluFriendResult(int16_t succeeded, int16_t failed);
    void OnValue64Changed(uint32_t code, uint32_t low, uint32_t high);
    void OnLoginSucc();

    // Ranks of group 1
    ISNSPlaymateProvider* RankedGroup();
    void PlaceLocally(ISNSPlaymate* player);
    void RemoveRanks(uint32_t uin);
    // Takes the player out of the ranking of group 1, every game type; the ones behind move up.
    void ClearRanks(ISNSPlaymate* player, bool announce);
    void RemoveRank(ISNSPlaymateProvider* group, ISNSPlaymate* player, uint16_t gameType, bool announce);
    void MoveOwnRank(uint16_t gameType, int32_t value);
    void AskNewPlaymateValues(uint32_t uin);

    template <class T>
    bool CreateOwned(uint32_t classId, HostObject<T>& holder);
    uint32_t OwnUin();

    DataExchangeSink m_dataExchangeSink{this};
    RelationshipSink m_relationshipSink{this};
    IdentoSink m_identoSink{this};
    InviteSink m_inviteSink{this};
    StatusSink m_statusSink{this};
    GameListSink m_gameListSink{this};
    SessionSink m_sessionSink{this};
    NotifyReportSink m_notifyReportSink{this};
    CrossSvrSink m_crossSvrSink{this};

    IQuilletProtocolHandlerHost* m_pHost = nullptr;       // borrowed
    ISNSRelationshipManager* m_pRelationships = nullptr;  // borrowed
    IQuilletSession* m_pSession = nullptr;                // borrowed from the host

    // What Finalize takes down, released from the last up: the session, the shared handlers and
    // the game-list handler first, then the invitation object, the status proxy, the relationship
    // manager's and the own-player manager's subscriptions and the proxy last.
    struct Held {
        explicit Held(CSNSCrossQuery& o)
            : identoObservation{&o.m_identoSink},
              relationshipObservation{&o.m_relationshipSink},
              statusObservation{&o.m_statusSink},
              inviteObservation{&o.m_inviteSink},
              gameList{&o.m_gameListSink},
              crossSvr{&o.m_crossSvrSink},
              notifyReport{&o.m_notifyReportSink},
              sessionObservation{&o.m_sessionSink} {}
        HostObject<ISNSCrossQueryProxy> proxy{[](ISNSCrossQueryProxy* proxy) { proxy->Finalize(); }};
        GlobalSubscription identoObservation;  // the own-player manager's events
        ScopedSink<> relationshipObservation;
        HostObject<ISNSStatusProxy> status{[](ISNSStatusProxy* status) { (void)status->Finalize(); }};
        ScopedSink<> statusObservation;
        HostObject<ISNSInviteToPlayGame> invite{[](ISNSInviteToPlayGame* invite) { invite->Finalize(); }};
        ScopedSink<> inviteObservation;
        ScopedHandler<ISNSGetGameListProtocolHandler> gameList;
        ScopedSink<> crossSvr;
        ScopedSink<> notifyReport;
        ScopedSink<> sessionObservation;
    };
    HolderGroup<Held, CSNSCrossQuery> m_held{*this};
};
