#pragma once
// The module's client of the five offline-message handlers of the social link, a member of the
// system-message manager (never made through CreateObject). At start it asks for the message
// centre's services 100 and 300 and for the offline messages of kinds 1 and 3; every answer and
// push becomes a message of type 20 (one per offline message), 21 (the centre's answer) or 22 (its
// push) whose raw record is the bytes received, handed to the manager during the handler's event.
// Counts are bounded by the bytes delivered.
//
//   m_offline.Init(HostContext());          // the manager's context
//   (void)m_offline.Initialize(this);       // the start-up requests
//   ...
//   m_offline.Finalize();
#include <cstdint>

#include "core/framework/IEventImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "platform/sdk/IFetchOfflineMessageProtocolHandler.h"
#include "platform/sdk/IFetchOfflineMessageProtocolHandlerEvent.h"
#include "platform/sdk/INotifyOfflineMessageProtocolHandler.h"
#include "platform/sdk/INotifyOfflineMessageProtocolHandlerEvent.h"
#include "platform/sdk/INotifyOfflineMsgPurposeProtocolHandler.h"
#include "platform/sdk/INotifyOfflineMsgPurposeProtocolHandlerEvent.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/IReqNoLongerRemindProtocolHandler.h"
#include "platform/sdk/IReqOfflineMessagePurposeProtocolHandler.h"
#include "platform/sdk/IReqOfflineMessagePurposeProtocolHandlerEvent.h"
#include "sysmsg/interfaces/ISystemMessageManager.h"
#include "sysmsg/manager/OfflineMessageWire.h"

struct NoLongerRemindRequest;

class COfflineMessageHandler final : public ILogicObjectImpl<0, 1, COfflineMessageHandler, ILogicObject>,
                                     public TBaseProtocolHandlerHelper<COfflineMessageHandler> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage COfflineMessageHandler";
    static constexpr uint32_t kTimeoutMilliseconds = 60000;
    // The message centre's two services, asked for in this order.
    static constexpr uint32_t kVipService = 100;
    static constexpr uint32_t kPortalService = 300;

    COfflineMessageHandler() = default;
    ~COfflineMessageHandler() override = default;

    // Keeps the manager (borrowed), makes the five handlers, puts them into the social link's host
    // and sends the start-up requests; false when any of that fails.
    bool Initialize(ISystemMessageManager* manager);
    void Finalize();
    // The start-up requests; true only when both fetches were sent.
    bool FetchOfflineMessage();
    bool ReqNoLongerRemind(NoLongerRemindRequest* request);
    bool FetchBubbleTipMsg();

private:
    class FetchSink final : public Sink<IFetchOfflineMessageProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}  // not asked again
        void OnFetchOfflineMessage(const void* answer, uint32_t length) override {
            owner().OnFetchOfflineMessage(answer, length);
        }
    };
    class NotifySink final : public Sink<INotifyOfflineMessageProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnNotifyOfflineMessage(const void* push, uint32_t length) override {
            owner().OnNotifyOfflineMessage(push, length);
        }
    };
    class PurposeSink final : public Sink<IReqOfflineMessagePurposeProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnReqOfflineMessagePurpose(const void* answer, uint32_t length) override {
            owner().OnReqOfflineMessagePurpose(answer, length);
        }
    };
    class PurposePushSink final : public Sink<INotifyOfflineMsgPurposeProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnNotifyOfflineMsgPurpose(const void* push, uint32_t length) override {
            owner().OnNotifyOfflineMsgPurpose(push, length);
        }
    };

    uint32_t OwnUin() const;
    bool SendFetch(uint32_t uin, uint32_t kind);
    // One message of type 20 per record the bytes hold; what stands in the log as `name`.
    void DeliverRecords(const char16_t* name, const void* bytes, uint32_t length, offline_wire::RecordList list);
    void DeliverWhole(uint32_t type, const void* bytes, uint32_t length);
    void OnFetchOfflineMessage(const void* answer, uint32_t length);
    void OnNotifyOfflineMessage(const void* push, uint32_t length);
    void OnReqOfflineMessagePurpose(const void* answer, uint32_t length);
    void OnNotifyOfflineMsgPurpose(const void* push, uint32_t length);

    ISystemMessageManager* m_manager = nullptr;     // borrowed
    IQuilletProtocolHandlerHost* m_host = nullptr;  // borrowed from the social root

    FetchSink m_fetchSink{this};
    NotifySink m_notifySink{this};
    PurposeSink m_purposeSink{this};
    PurposePushSink m_purposePushSink{this};
    // In class-id order, which is also the order they are made, put into the host and taken down.
    ScopedHandler<IFetchOfflineMessageProtocolHandler> m_fetch{&m_fetchSink, &SocialSystemHandsOut};
    ScopedHandler<INotifyOfflineMessageProtocolHandler> m_notify{&m_notifySink, &SocialSystemHandsOut};
    ScopedHandler<IReqOfflineMessagePurposeProtocolHandler> m_purpose{&m_purposeSink, &SocialSystemHandsOut};
    ScopedHandler<INotifyOfflineMsgPurposeProtocolHandler> m_purposePush{&m_purposePushSink, &SocialSystemHandsOut};
    ScopedHandler<IReqNoLongerRemindProtocolHandler> m_noLongerRemind{nullptr, &SocialSystemHandsOut};
};
