/*
 * Declares a relay with two stages of sinks: a handler's sink passes a record to the data exchange
 * sink, which adds its kind and calls HandToRoom. The control handler has a sink too, but that one
 * forwards nothing. Sinks and handlers are members of the proxy, so neither needs an owner outside
 * it. Initialize fills the handlers and Finalize empties them.
 */
#pragma once
// The championship traffic of the game rooms: the three requests leave through their own handlers
// of the social link, and every answer or notice push goes, untouched, to the championship
// component (60001) of the room whose id it carries, found in the hall's room collection (0x7003).
// A record for a room the player has left is dropped. Nothing listens to the proxy's events.
//
//   proxy->Initialize(host);                       // the social builder, with the handler host
//   proxy->ReqChampionshipInfo(&request, word);    // the answer reaches the room's component
//   ...
//   proxy->Finalize();
#include <cstdint>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/IReceiveChampionshipNotifyInfoProtocolHandler.h"
#include "platform/sdk/IReceiveChampionshipNotifyInfoProtocolHandlerEvent.h"
#include "platform/sdk/IReqChampionshipControlProtocolHandler.h"
#include "platform/sdk/IReqChampionshipControlProtocolHandlerEvent.h"
#include "platform/sdk/IReqChampionshipInfoProtocolHandler.h"
#include "platform/sdk/IReqChampionshipInfoProtocolHandlerEvent.h"
#include "platform/sdk/ISyncChampionshipMatchInfoProtocolHandler.h"
#include "platform/sdk/ISyncChampionshipMatchInfoProtocolHandlerEvent.h"
#include "social/championship/ChampionshipWire.h"
#include "social/interfaces/IChampionShipInfoAdapterProxy.h"
#include "social/interfaces/IChampionShipInfoAdapterProxyEvent.h"
#include "social/interfaces/ISNSDataExchangeToSvrEvent.h"

// Keeps no list of requests in flight and no copy of a record, so an answer is routed purely by
// what it contains.
class CChampionShipInfoAdapterProxy final
    : public ILogicObjectImpl<kChampionShipInfoAdapterProxyClassId, 1, CChampionShipInfoAdapterProxy,
                              IEventProducerImpl<CChampionShipInfoAdapterProxy, IChampionShipInfoAdapterProxyEvent,
                                                 IChampionShipInfoAdapterProxy>>,
      public TBaseProtocolHandlerHelper<CChampionShipInfoAdapterProxy> {
public:
    // One minute, the same for all three requests. When it runs out the sinks do nothing.
    static constexpr uint32_t kSendTimeoutMilliseconds = 60000;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CChampionShipInfoAdapterProxy";
    ~CChampionShipInfoAdapterProxy() override;

    // The host must stay valid until Finalize, which takes the handlers out of it. False for a
    // null host, a handler that cannot be created or a refused insert; a later call with the same
    // host can still succeed.
    bool Initialize(IQuilletProtocolHandlerHost* host) override;
    // Also cleans up after an Initialize that failed halfway. Requests made afterwards find no
    // handler and send nothing.
    void Finalize() override;
    // The word is handed to the handler unchanged, and a null request sends nothing. The same
    // holds for the two requests below.
    void ReqChampionshipInfo(const void* request, uint32_t word) override;
    void ReqChampionshipControl(const void* request, uint32_t word) override;
    void SyncChampionshipMatchInfo(const void* request, uint32_t word) override;

private:
    // Matches each event with its record kind. The pairing matters twice, since the kind selects
    // both the position of the room id and the component method called.
    class DataExchangeSink final : public Sink<ISNSDataExchangeToSvrEvent> {
    public:
        using Sink::Sink;
        void OnReqChampionshipInfoResult(const void* answer, uint32_t length) override {
            owner().HandToRoom(ChampionshipRecordKind::kInfo, answer, length);
        }
        void OnReceiveChampionshipNotifyInfo(const void* push, uint32_t length) override {
            owner().HandToRoom(ChampionshipRecordKind::kNotify, push, length);
        }
        void OnSyncChampionshipMatchInfoResult(const void* answer, uint32_t length) override {
            owner().HandToRoom(ChampionshipRecordKind::kMatchInfo, answer, length);
        }
    };
    // A request without answer is the room's concern; nothing is waited for here.
    class InfoSink final : public Sink<IReqChampionshipInfoProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnReqChampionshipInfoResult(const void* answer, uint32_t length) override {
            // A direct call on the member, so the record reaches the room within the handler's own
            // event.
            owner().m_dataExchangeSink.OnReqChampionshipInfoResult(answer, length);
        }
    };
    // Only the time-out is overridden: no answer to a control request is passed on to a room here.
    class ControlSink final : public Sink<IReqChampionshipControlProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
    };
    class MatchInfoSink final : public Sink<ISyncChampionshipMatchInfoProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnSyncChampionshipMatchInfoResult(const void* answer, uint32_t length) override {
            owner().m_dataExchangeSink.OnSyncChampionshipMatchInfoResult(answer, length);
        }
    };
    // Serves pushes, which arrive without a request: the proxy never sends through this handler.
    class NotifySink final : public Sink<IReceiveChampionshipNotifyInfoProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnReceiveChampionshipNotifyInfo(const void* push, uint32_t length) override {
            owner().m_dataExchangeSink.OnReceiveChampionshipNotifyInfo(push, length);
        }
    };

    // Drops the record if it is null, ends before its room id, or finds no collection, room or
    // component. Only the short record and the missing collection are logged.
    void HandToRoom(ChampionshipRecordKind kind, const void* record, uint32_t length);

    IQuilletProtocolHandlerHost* m_host = nullptr;  // borrowed

    // The sinks are declared ahead of the handlers, which hold their addresses. Members are
    // destroyed in reverse order, so each sink outlives the handler that may still call it.
    DataExchangeSink m_dataExchangeSink{this};
    InfoSink m_infoSink{this};
    ControlSink m_controlSink{this};
    MatchInfoSink m_matchInfoSink{this};
    NotifySink m_notifySink{this};

    ScopedHandler<IReqChampionshipInfoProtocolHandler> m_info{&m_infoSink, &SocialSystemHandsOut};
    ScopedHandler<IReqChampionshipControlProtocolHandler> m_control{&m_controlSink, &SocialSystemHandsOut};
    ScopedHandler<ISyncChampionshipMatchInfoProtocolHandler> m_matchInfo{&m_matchInfoSink, &SocialSystemHandsOut};
    ScopedHandler<IReceiveChampionshipNotifyInfoProtocolHandler> m_notify{&m_notifySink, &SocialSystemHandsOut};
};
