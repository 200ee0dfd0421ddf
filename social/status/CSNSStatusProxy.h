/*
 * Five event sources (set-flag answers, the session, status pushes, report pushes and cross-server
 * answers) each have a small sink that forwards into the one proxy. Update brackets, status
 * records and playmate records pass through m_exchange, so listeners see the same begin, change,
 * end sequence for a push and for a cross-server answer. Requests leave by two ways: SetFlag
 * through its own handler, profile queries through the borrowed cross-query proxy. m_pending links
 * a profile query to the record or time-out that ends it.
 */
#pragma once
// The playmates' presence. Status pushes of the social server (and the status records of a
// cross-server answer) update the playmate records; a playmate who comes online without a social
// nick gets one profile query, and its record is announced when it arrives. Relation flags are
// set and cleared on the server through the set-flag handler, and a kick resets every status.
//
//   proxy->Initialize(host, relationships, crossQueryProxy);   // handlers into the host
//   proxy->SetFlag(uin, 1, true);                              // answer: OnSetFlagResult(uin, 1, true)
//   proxy->Finalize();
#include <cstdint>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/ISNSNotifyReportProtocolHandlerEvent.h"
#include "platform/sdk/ISNSNotifyStatusProtocolHandler.h"
#include "platform/sdk/ISNSNotifyStatusProtocolHandlerEvent.h"
#include "platform/sdk/ISNSQueryCrossSvrProtocolHandlerEvent.h"
#include "platform/sdk/ISNSSetFlagProtocolHandler.h"
#include "platform/sdk/ISNSSetFlagProtocolHandlerEvent.h"
#include "social/interfaces/IQuilletSession.h"
#include "social/interfaces/IQuilletSessionEvent.h"
#include "social/interfaces/ISNSCrossQueryProxy.h"
#include "social/interfaces/ISNSDataExchangeToSvrEvent.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/ISNSStatusProxy.h"
#include "social/interfaces/ISNSStatusProxyEvent.h"

class CSNSStatusProxy final
    : public ILogicObjectImpl<kSNSStatusProxyClassId, 1, CSNSStatusProxy,
                              IEventProducerImpl<CSNSStatusProxy, ISNSStatusProxyEvent, ISNSStatusProxy>>,
      public TBaseProtocolHandlerHelper<CSNSStatusProxy> {
public:
    // One minute for the server to answer. SetFlagSink ignores the time-out, so a lost request
    // changes no flag and raises no event.
    static constexpr uint32_t kSetFlagTimeoutMilliseconds = 60000;
    // Listeners hear only about changes of this flag. Setting 8 on flags 0x7 gives 0xF without an
    // event.
    static constexpr uint32_t kAnnouncedFlag = 1;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSStatusProxy SNS-RANK";
    virtual ~CSNSStatusProxy();

    // Returns false when an argument is null or the host has no session. The three pointers are
    // borrowed, so they have to stay valid until Finalize.
    bool Initialize(IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationships,
                    ISNSCrossQueryProxy* crossQuery) override;
    // May also follow a failed Initialize, after which Initialize can be tried again.
    bool Finalize() override;
    // The request carries flag 1 as 0x1 with operation 4 to set it, and as 0xFFFFFFFE with
    // operation 3 to clear it.
    void SetFlag(uint32_t uin, uint32_t flag, bool add) override;

    std::vector<uint32_t> PendingForTesting() const;

private:
    // The answer bodies; the handler sinks below call them.
    class Exchange : public Sink<ISNSDataExchangeToSvrEvent> {
    public:
        using Sink::Sink;
        void OnPlaymateRecord(const PlaymateInfo* record) override { owner().OnPlaymateRecord(record); }
        void OnStatusUpdateBegin() override { owner().FireEvent(&ISNSStatusProxyEvent::OnStatusUpdateBegin); }
        void OnNotifyStatus(const StatusRecord* record) override { owner().OnNotifyStatus(record); }
        void OnStatusUpdateEnd() override { owner().FireEvent(&ISNSStatusProxyEvent::OnStatusUpdateEnd); }
        void OnSetFlagResult(const void* record) override { owner().OnSetFlagResult(record); }
        void OnKicked(uint32_t word) override { owner().OnKicked(word); }
    };
    class SetFlagSink : public Sink<ISNSSetFlagProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnSetFlagResult(const void* answer, uint32_t length) override { owner().OnSetFlagAnswer(answer, length); }
    };
    class SessionSink : public Sink<IQuilletSessionEvent> {
    public:
        using Sink::Sink;
        void OnLoginSucc() override {}
        void OnLoginFail() override {}
        // Joins the path through m_exchange, so a kick from either source ends in the same reset.
        void OnKicked(uint32_t word) override { owner().m_exchange.OnKicked(word); }
    };
    class StatusSink : public Sink<ISNSNotifyStatusProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnNotifyStatusBegin() override { owner().m_exchange.OnStatusUpdateBegin(); }
        // Goes to the owner and not to m_exchange, because these are raw bytes that must be read
        // into a StatusRecord first.
        void OnNotifyStatus(const void* record, uint32_t length) override { owner().OnStatusPush(record, length); }
        void OnNotifyStatusEnd() override { owner().m_exchange.OnStatusUpdateEnd(); }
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
        // The handler is shared, so this may be the time-out of somebody else's query. The owner
        // therefore goes by the age of its own queries.
        void OnRequestTimeout(uint32_t) override { owner().OnCrossQueryTimeout(); }
        void OnGroupCountRecord(const GroupCountRecord*) override {}
        void OnQueryAnswerBegin() override { owner().m_exchange.OnStatusUpdateBegin(); }
        void OnPlaymateRecord(const PlaymateInfo* record) override {
            // A null record stops here, whereas a null status below is passed on.
            if (record) owner().m_exchange.OnPlaymateRecord(record);
        }
        void OnPlaymateStatus(const StatusRecord* record) override { owner().m_exchange.OnNotifyStatus(record); }
        void OnRankRecord(const CrossSvrRankRecord*) override {}
        void OnQueryAnswerEnd() override { owner().m_exchange.OnStatusUpdateEnd(); }
    };

    // sentTick is compared by unsigned subtraction, which survives a tick wrap: sent at 0xFFFFFFF0
    // and checked at 0x10 gives 32 ms.
    struct PendingQuery {
        uint32_t uin;
        uint32_t sentTick;
    };

    void OnSetFlagAnswer(const void* answer, uint32_t length);
    // Operation 4 adds the word's bits to the relation flags and operation 3 masks with the word:
    // 0x7 with 0xFFFFFFFE becomes 0x6. Another operation or an unknown UIN changes nothing.
    void OnSetFlagResult(const void* record);
    void OnStatusPush(const void* record, uint32_t length);
    void OnNotifyStatus(const StatusRecord* record);
    // Announces a record only while its UIN is pending and then ends the wait, so a second copy
    // stays silent.
    void OnPlaymateRecord(const PlaymateInfo* record);
    void OnNotifyReport(void* push, uint32_t length);
    void OnKicked(uint32_t word);
    void OnCrossQueryTimeout();

    bool IsPending(uint32_t uin) const;
    // The UIN becomes pending only if the cross-query proxy accepted the request; otherwise the
    // next push asks again.
    void QueryProfile(uint32_t uin);
    uint32_t OwnUin();

    // The sinks stand before the handlers that hold their addresses, so they are constructed
    // earlier and destroyed later.
    Exchange m_exchange{this};
    SetFlagSink m_setFlagSink{this};
    SessionSink m_sessionSink{this};
    StatusSink m_statusSink{this};
    ReportSink m_reportSink{this};
    CrossSvrSink m_crossSvrSink{this};

    ISNSRelationshipManager* m_pRelationships = nullptr;  // borrowed
    IQuilletProtocolHandlerHost* m_pHost = nullptr;       // borrowed
    IQuilletSession* m_pSession = nullptr;                // borrowed from the host
    ISNSCrossQueryProxy* m_pCrossQuery = nullptr;         // borrowed
    std::vector<PendingQuery> m_pending;                  // one per UIN, in sending order

    // Released from the last up: the shared handlers and the session lose their sinks, then the
    // own handlers leave the host and go.
    ScopedHandler<ISNSSetFlagProtocolHandler> m_setFlag{&m_setFlagSink};
    ScopedHandler<ISNSNotifyStatusProtocolHandler> m_status{&m_statusSink};
    ScopedSink<> m_session{&m_sessionSink};
    ScopedSink<> m_report{&m_reportSink};
    ScopedSink<> m_crossSvr{&m_crossSvrSink};
};
