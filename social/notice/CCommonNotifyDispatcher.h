#pragma once
// The social link's common notices: the dispatcher owns the one handler that hears them
// (Wendrop.dll 0x200202d) and fires every notice, unchanged, to its listeners; each listener
// picks the types it knows (the own player 6 and 7, web games 4, the feed relay 3).
//
//   dispatcher->Initialize(host);                 // the social builder, with the handler host
//   dispatcher->AddEventSink(&noticeSink, 0);     // ICommonNotifyDispatcherEvent
//   ...
//   dispatcher->Finalize();
#include <cstdint>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "platform/sdk/ICommonNotifyDispatcher.h"
#include "platform/sdk/INotifyCommonNoticeProtocolHandler.h"
#include "platform/sdk/INotifyCommonNoticeProtocolHandlerEvent.h"

class CCommonNotifyDispatcher final
    : public ILogicObjectImpl<
          kCommonNotifyDispatcherClassId, 1, CCommonNotifyDispatcher,
          IEventProducerImpl<CCommonNotifyDispatcher, ICommonNotifyDispatcherEvent, ICommonNotifyDispatcher>>,
      public TBaseProtocolHandlerHelper<CCommonNotifyDispatcher> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    ~CCommonNotifyDispatcher() override;

    bool Initialize(IQuilletProtocolHandlerHost* host) override;
    void Finalize() override;

    INotifyCommonNoticeProtocolHandler* HandlerForTesting() const { return m_handler.get(); }

private:
    class NoticeSink final : public Sink<INotifyCommonNoticeProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnNotifyCommonNotice(const void* notice) override { owner().OnNotice(notice); }
    };

    void OnNotice(const void* notice);

    IQuilletProtocolHandlerHost* m_host = nullptr;  // borrowed
    NoticeSink m_noticeSink{this};
    ScopedHandler<INotifyCommonNoticeProtocolHandler> m_handler{&m_noticeSink, &SocialSystemHandsOut};
};
