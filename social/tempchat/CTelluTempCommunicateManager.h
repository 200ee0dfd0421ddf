#pragma once
// Temporary chat through the player's messenger. A chat opens only when the messenger is present
// and ready, the peer stands in a playmate group that "TempComCondition" allows, and the social
// server hands out a signature for the pair; the messenger then gets the signature and opens the
// chat window. It also sets and reads the player's own temporary-chat limit.
//
//   chat->Initialize(relationships, host);
//   chat->StartTempCommunicate(peer, ownerWindow);   // signature request; 20 s to answer
//   // answer: the messenger opens the chat, a usage report goes out; refusal: a box
//   chat->QueryTempTalkLimit(0, 0);                  // OnQueryTempTalkLimitResult when it worked
//   chat->Finalize();
#include <cstdint>
#include <string>

#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "core/ui/TMessageUsage.h"
#include "platform/sdk/IQueryTelluTempTalkLimitProtocolHandler.h"
#include "platform/sdk/IQueryTelluTempTalkLimitProtocolHandlerEvent.h"
#include "platform/sdk/ISNSReqSignatureProtocolHandler.h"
#include "platform/sdk/ISNSReqSignatureProtocolHandlerEvent.h"
#include "platform/sdk/ISetTelluTempTalkLimitProtocolHandler.h"
#include "platform/sdk/ISetTelluTempTalkLimitProtocolHandlerEvent.h"
#include "platform/sdk/ITimeout2.h"
#include "platform/sdk/ITimeoutEvent2.h"
#include "social/interfaces/ISNSDataExchangeToSvrEvent.h"
#include "social/interfaces/ITelluTempCommunicateManager.h"
#include "social/interfaces/ITelluTempCommunicateManagerEvent.h"

class IMessengerService;
class IQuilletProtocolHandlerHost;
class ISNSRelationshipManager;

class CTelluTempCommunicateManager final
    : public ILogicObjectImpl<kTelluTempCommunicateManagerClassId, 1, CTelluTempCommunicateManager,
                              IEventProducerImpl<CTelluTempCommunicateManager, ITelluTempCommunicateManagerEvent,
                                                 ITelluTempCommunicateManager>>,
      public TMessageUsage<CTelluTempCommunicateManager>,
      public TBaseProtocolHandlerHelper<CTelluTempCommunicateManager> {
public:
    static constexpr uint32_t kRequestTimeoutMilliseconds = 60000;
    static constexpr uint32_t kAnswerWaitMilliseconds = 20000;
    static constexpr uint32_t kAnswerTimerId = 0;
    static constexpr int32_t kDefaultCondition = 0x1;
    // Where the download page is when the store names none.
    static constexpr const char16_t* kDefaultDownloadUrl = u"https://im.lumora.example/download";

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CTelluTempCommunicateManager ";
    virtual ~CTelluTempCommunicateManager();
    using ILogicObjectImpl::IsValid;

    bool Initialize(ISNSRelationshipManager* relationshipManager, IQuilletProtocolHandlerHost* host) override;
    void Finalize() override;
    bool StartTempCommunicate(uint32_t peerUin, HWND ownerWindow) override;
    bool SetTempTalkLimit(uint32_t ignored1, uint32_t ignored2, uint32_t limit) override;
    bool QueryTempTalkLimit(uint32_t ignored1, uint32_t ignored2) override;

    bool IsBusyForTesting() const { return m_busy; }
    uint32_t PeerForTesting() const { return m_peerUin; }
    uint32_t MatchedGroupForTesting() const { return m_matchedGroup; }

private:
    // The answer bodies; the limit handlers' sinks call them.
    class Exchange final : public Sink<ISNSDataExchangeToSvrEvent> {
    public:
        using Sink::Sink;
        void OnSetTempTalkLimitResult(const void* answer, uint32_t length) override {
            owner().OnSetLimitAnswer(answer, length);
        }
        void OnQueryTempTalkLimitResult(const void* answer, uint32_t length) override {
            owner().OnQueryLimitAnswer(answer, length);
        }
    };
    class TimerSink final : public Sink<ITimeoutEvent2> {
    public:
        using Sink::Sink;
        void OnTimeout(uint32_t timerId) override { owner().OnTimeout(timerId); }
    };
    // The handlers' own 60 s time-outs come after the 20 s wait has ended the request.
    class SignatureSink final : public Sink<ISNSReqSignatureProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnReqSNSSignatureResult(const void* answer, uint32_t length) override {
            owner().OnSignatureAnswer(answer, length);
        }
    };
    class SetLimitSink final : public Sink<ISetTelluTempTalkLimitProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnSetTelluTempTalkLimitResult(const void* answer, uint32_t length) override {
            owner().m_exchange.OnSetTempTalkLimitResult(answer, length);
        }
    };
    class QueryLimitSink final : public Sink<IQueryTelluTempTalkLimitProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnQueryTelluTempTalkLimitResult(const void* answer, uint32_t length) override {
            owner().m_exchange.OnQueryTempTalkLimitResult(answer, length);
        }
    };

    void OnSignatureAnswer(const void* answer, uint32_t length);
    void OnSetLimitAnswer(const void* answer, uint32_t length);
    void OnQueryLimitAnswer(const void* answer, uint32_t length);
    void OnTimeout(uint32_t timerId);

    IMessengerService* Messenger();
    // True when the peer stands in a group the mask allows; else *value is -1 (no relationship
    // manager) or the mask.
    bool CheckCondition(uint32_t peerUin, int32_t* value);
    void ShowDownloadPrompt();
    // The hall's modal question with the temporary-chat caption over the last owner window (or
    // the hall's main window); true when the player answered OK.
    bool AskQuestion(uint32_t textId);
    void ShowInformation(const std::u16string& text);
    std::u16string Text(uint32_t stringId);
    void ReportUsage(uint32_t peerUin, int32_t result);
    void EndRequest();
    int32_t ReadCondition();
    std::u16string ReadDownloadUrl();

    ISNSRelationshipManager* m_pRelationships = nullptr;  // borrowed
    IQuilletProtocolHandlerHost* m_pHost = nullptr;       // borrowed
    IMessengerService* m_pMessenger = nullptr;            // borrowed from the hall, looked up on first use
    uint32_t m_ownUin = 0;
    uint32_t m_peerUin = 0;  // the chat being opened, 0 when none
    bool m_busy = false;
    HWND m_ownerWindow = nullptr;
    uint32_t m_matchedGroup = 0;  // 1 to 4; kept when the messenger-friend group matched

    Exchange m_exchange{this};
    TimerSink m_timerSink{this};
    SignatureSink m_signatureSink{this};
    SetLimitSink m_setLimitSink{this};
    QueryLimitSink m_queryLimitSink{this};

    // Released from the last up: each handler loses its sink, leaves the host and goes; then the
    // timer stops and goes.
    FactoryObject<ITimeout2> m_timer{[](ITimeout2* timer) { timer->Stop(); }};
    ScopedHandler<ISNSReqSignatureProtocolHandler> m_signature{&m_signatureSink};
    ScopedHandler<ISetTelluTempTalkLimitProtocolHandler> m_setLimit{&m_setLimitSink};
    ScopedHandler<IQueryTelluTempTalkLimitProtocolHandler> m_queryLimit{&m_queryLimitSink};
};
