#pragma once
// The hall's entry to the social feed, made by class id: confirm requests go to the social root's
// feed proxy; the proxy's answers and the common notices of the feed type come back to the hall as
// IOpenSNSSystemEvent.
//
//   feed->Initialize();                 // after the social root is registered (global 0x301C)
//   feed->AddEventSink(&hallSink, 0);   // IOpenSNSSystemEvent
//   feed->ConfirmAddFeed(&request);
//   feed->Finalize();                   // before the social root goes
#include <cstdint>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "platform/sdk/ICommonNotifyDispatcher.h"
#include "social/interfaces/IOpenSNSSystem.h"
#include "social/interfaces/IOpenSNSSystemEvent.h"
#include "social/interfaces/IOpenSNSSystemProxy.h"
#include "social/interfaces/IOpenSNSSystemProxyEvent.h"

class COpenSNSSystem final
    : public ILogicObjectImpl<kOpenSNSSystemClassId, 1, COpenSNSSystem,
                              IEventProducerImpl<COpenSNSSystem, IOpenSNSSystemEvent, IOpenSNSSystem>> {
public:
    static constexpr const char16_t* kLogSwitch = u"COpenSNSSystem";
    ~COpenSNSSystem() override;

    bool Initialize() override;
    void Finalize() override;
    void ConfirmAddFeed(const void* request) override;

private:
    class ProxySink final : public Sink<IOpenSNSSystemProxyEvent> {
    public:
        using Sink::Sink;
        void OnConfirmAddFeedResult(const void* answer) override {
            if (answer) owner().FireEvent(&IOpenSNSSystemEvent::OnConfirmAddFeedResult, answer);
        }
    };
    class NoticeSink final : public Sink<ICommonNotifyDispatcherEvent> {
    public:
        using Sink::Sink;
        void OnNotifyCommonNotice(const void* notice) override { owner().OnNotice(notice); }
    };

    void OnNotice(const void* notice);

    IOpenSNSSystemProxy* m_pProxy = nullptr;           // borrowed from the social root
    ICommonNotifyDispatcher* m_pDispatcher = nullptr;  // borrowed from the social root
    ProxySink m_proxySink{this};
    NoticeSink m_noticeSink{this};
    ScopedSink<> m_proxy{&m_proxySink};
    ScopedSink<> m_dispatcher{&m_noticeSink};
};
