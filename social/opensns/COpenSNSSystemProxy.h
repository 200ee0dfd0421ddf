/*
 * Ties the feed handler to the listeners of the proxy. An answer arrives at FeedSink, which passes
 * it to Exchange, and Exchange fires it to the listeners. Both sinks reach the proxy through the
 * owner pointer they are given at construction.
 */
#pragma once
// Sends the hall's confirm-add-feed requests through its own handler in the social host and fires
// the answers as IOpenSNSSystemProxyEvent. Records pass through unchanged.
//
//   proxy->Initialize(host);               // the social builder, with the handler host
//   proxy->RequestConfirmAddFeed(&request);
//   proxy->Finalize();
#include <cstdint>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "platform/sdk/IRequestConfirmAddFeedProtocolHandler.h"
#include "platform/sdk/IRequestConfirmAddFeedProtocolHandlerEvent.h"
#include "social/interfaces/IOpenSNSSystemProxy.h"
#include "social/interfaces/IOpenSNSSystemProxyEvent.h"
#include "social/interfaces/ISNSDataExchangeToSvrEvent.h"

class COpenSNSSystemProxy final
    : public ILogicObjectImpl<kOpenSNSSystemProxyClassId, 1, COpenSNSSystemProxy,
                              IEventProducerImpl<COpenSNSSystemProxy, IOpenSNSSystemProxyEvent, IOpenSNSSystemProxy>>,
      public TBaseProtocolHandlerHelper<COpenSNSSystemProxy> {
public:
    static constexpr uint32_t kRequestTimeoutMilliseconds = 60000;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    ~COpenSNSSystemProxy() override;

    bool Initialize(IQuilletProtocolHandlerHost* host) override;
    void Finalize() override;
    void RequestConfirmAddFeed(const void* request) override;

private:
    class Exchange final : public Sink<ISNSDataExchangeToSvrEvent> {
    public:
        using Sink::Sink;
        void OnConfirmAddFeedResult(const void* answer) override {
            // Null answers stop here, so a listener of this event is not handed a null record by
            // this path.
            if (answer) owner().FireEvent(&IOpenSNSSystemProxyEvent::OnConfirmAddFeedResult, answer);
        }
    };
    class FeedSink final : public Sink<IRequestConfirmAddFeedProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        // A timeout fires no event, so a caller that waits for an answer hears nothing when the
        // request runs out.
        void OnRequestTimeout(uint32_t) override {}
        void OnConfirmAddFeedResult(const void* answer) override { owner().m_exchange.OnConfirmAddFeedResult(answer); }
    };

    IQuilletProtocolHandlerHost* m_pHost = nullptr;  // borrowed
    Exchange m_exchange{this};
    FeedSink m_feedSink{this};
    // Declared after m_feedSink on purpose of lifetime: members are destroyed in reverse order, so
    // this one goes before the sink it points to.
    ScopedHandler<IRequestConfirmAddFeedProtocolHandler> m_feed{&m_feedSink};
};
