#pragma once
// Invitations to play. The player's invitations go out through the invite handler without
// waiting; the server's invitation pushes are announced once the inviter can be shown by name: an
// inviter without a social nick is asked for through the cross-server query proxy, and its
// invitation is held (a copy from the hall's memory factory) until the inviter's record arrives.
//
//   invite->Initialize(host, relationships, crossQueryProxy);
//   invite->InviteToPlay(&request);        // request: invitee and the four place words
//   // push from a stranger: one info query; its record: OnInviterInfo, then OnNotifyInvite
//   invite->Finalize();
#include <cstdint>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/ISNSInviteProtocolHandler.h"
#include "platform/sdk/ISNSInviteProtocolHandlerEvent.h"
#include "platform/sdk/ISNSNotifyInviteProtocolHandler.h"
#include "platform/sdk/ISNSNotifyInviteProtocolHandlerEvent.h"
#include "platform/sdk/ISNSNotifyReportProtocolHandlerEvent.h"
#include "platform/sdk/ISNSQueryCrossSvrProtocolHandlerEvent.h"
#include "social/interfaces/ISNSCrossQueryProxy.h"
#include "social/interfaces/ISNSDataExchangeToSvrEvent.h"
#include "social/interfaces/ISNSInviteToPlayGame.h"
#include "social/interfaces/ISNSInviteToPlayGameEvent.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/InviteRequest.h"

class CSNSInviteToPlayGame final
    : public ILogicObjectImpl<
          kSNSInviteToPlayGameClassId, 1, CSNSInviteToPlayGame,
          IEventProducerImpl<CSNSInviteToPlayGame, ISNSInviteToPlayGameEvent, ISNSInviteToPlayGame>>,
      public TBaseProtocolHandlerHelper<CSNSInviteToPlayGame> {
public:
    // Invitations are sent without waiting for an answer.
    static constexpr uint32_t kInviteTimeoutMilliseconds = 0;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSInviteToPlayGame SNS-RANK";
    virtual ~CSNSInviteToPlayGame();

    bool Initialize(IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationshipManager,
                    ISNSCrossQueryProxy* proxy) override;
    void Finalize() override;
    bool InviteToPlay(const InviteRequest* request) override;

    // The inviters whose invitations are held, in arrival order.
    std::vector<uint32_t> HeldForTesting() const;

private:
    // The answer bodies; the handler sinks below call them.
    class Exchange : public Sink<ISNSDataExchangeToSvrEvent> {
    public:
        using Sink::Sink;
        void OnPlaymateRecord(const PlaymateInfo* record) override { owner().OnInviterRecord(record); }
        void OnNotifyInvite(const InviteRequest* invitation) override { owner().OnNotifyInvite(invitation); }
    };
    class InviteSink : public Sink<ISNSInviteProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}  // nothing waits for an invitation
    };
    class NotifyInviteSink : public Sink<ISNSNotifyInviteProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnNotifyInvite(const void* push, uint32_t length) override { owner().OnInvitePush(push, length); }
    };
    class ReportSink : public Sink<ISNSNotifyReportProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnNotifyReport(void* push, uint32_t length) override { owner().OnNotifyReport(push, length); }
    };
    class CrossSvrSink : public Sink<ISNSQueryCrossSvrProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override { owner().OnCrossQueryTimeout(); }
        void OnGroupCountRecord(const GroupCountRecord*) override {}
        void OnQueryAnswerBegin() override {}
        void OnPlaymateRecord(const PlaymateInfo* record) override {
            if (record) owner().m_exchange.OnPlaymateRecord(record);
        }
        void OnPlaymateStatus(const StatusRecord*) override {}
        void OnRankRecord(const CrossSvrRankRecord*) override {}
        void OnQueryAnswerEnd() override {}
    };

    struct Held {
        InviteRequest* copy;  // from the memory factory
        uint32_t sentTick;    // when its inviter's info query went out
    };

    void OnInvitePush(const void* push, uint32_t length);
    void OnNotifyInvite(const InviteRequest* invitation);
    void OnInviterRecord(const PlaymateInfo* record);
    void OnNotifyReport(void* push, uint32_t length);
    void OnCrossQueryTimeout();

    bool Hold(const InviteRequest& invitation);
    bool IsHeld(uint32_t inviter) const;
    void FreeHeld();

    Exchange m_exchange{this};
    InviteSink m_inviteSink{this};
    NotifyInviteSink m_notifyInviteSink{this};
    ReportSink m_reportSink{this};
    CrossSvrSink m_crossSvrSink{this};

    ISNSRelationshipManager* m_pRelationships = nullptr;  // borrowed
    IQuilletProtocolHandlerHost* m_pHost = nullptr;       // borrowed
    ISNSCrossQueryProxy* m_pProxy = nullptr;              // borrowed
    std::vector<Held> m_held;                             // at most one per inviter, arrival order

    // Released from the last up: the shared handlers lose their sinks, then the own handlers leave
    // the host and go.
    ScopedHandler<ISNSInviteProtocolHandler> m_invite{&m_inviteSink};
    ScopedHandler<ISNSNotifyInviteProtocolHandler> m_notifyInvite{&m_notifyInviteSink};
    ScopedSink<> m_report{&m_reportSink};
    ScopedSink<> m_crossSvr{&m_crossSvrSink};
};
