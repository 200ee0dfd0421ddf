#pragma once
// A protocol handler (or base connection) of the hall's protocol-handler factory that undoes
// itself, as ScopedSink does for a subscription: on Reset or destruction its sink is removed, it
// leaves the social protocol host it was put in (if the host predicate still allows it) and it is
// released through the factory of the context that made it. Declare it after its sink part and
// after whatever its release touches, so that declaration order is release order.
//
//   QuerySink m_querySink{this};                                   // a TSinkPart
//   ScopedHandler<IQueryItemInfoProtocolHandler> m_query{&m_querySink, &SocialSystemHandsOut};
//   ...
//   IQueryItemInfoProtocolHandler* handler = nullptr;
//   if (CreateProtocolHandler(u"Wendrop.dll", classId, handler)) m_query.Reset(HostContext(), handler);
//   m_query.InsertInto(socialHost);
//   m_query->SendRequest(&request, 60000);
//
// Base connections are held by ScopedBaseConnection, which releases through the factory's
// base-connection operation.
#include <cstdint>
#include <type_traits>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IGlobalObjectManager.h"
#include "platform/sdk/IHostContext.h"
#include "platform/sdk/IObject.h"
#include "platform/sdk/IProtocolHandlerFactory.h"
#include "platform/sdk/IQuilletProtocolHandler.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/ISNSSystem.h"

// The social protocol host belongs to the social system, which the hall may release before the
// handlers' owners: a handler leaves it only while the social system still hands that host out.
inline bool SocialSystemHandsOut(IHostContext* context, IQuilletProtocolHandlerHost* host) {
    IGlobalObjectManager* objects = context ? context->GetGlobalObjectManager() : nullptr;
    IObject* object = objects ? objects->GetGlobalObject(kSNSSystemGlobalId) : nullptr;
    auto* social = dynamic_cast<ISNSSystem*>(object);
    return host && social && social->GetQuilletProtocolHandlerHost() == host;
}

enum class HandlerKind { kProtocolHandler, kBaseConnection };

template <class H, HandlerKind Kind = HandlerKind::kProtocolHandler>
class ScopedHandler {
public:
    // Asked before the held handler leaves its host, with the context it was made through.
    using HostPredicate = bool (*)(IHostContext*, IQuilletProtocolHandlerHost*);

    explicit ScopedHandler(IEvent* sink, HostPredicate leaveHostOnlyIf = nullptr)
        : m_sink(sink), m_leaveHostOnlyIf(leaveHostOnlyIf) {}
    ScopedHandler(const ScopedHandler&) = delete;
    ScopedHandler& operator=(const ScopedHandler&) = delete;
    ~ScopedHandler() { Reset(); }

    // Holds handler, made through context's protocol-handler factory, and adds the sink to it
    // (value 0); what was held before goes first.
    void Reset(IHostContext* context, H* handler) {
        Reset();
        if (!handler) return;
        m_context = context;
        m_handler = handler;
        if (m_sink) {
            handler->AddEventSink(m_sink, 0);
            m_observing = true;
        }
    }

    // Puts the held handler into the social host; false (nothing remembered) without a handler or
    // a host, or when the host refuses it.
    bool InsertInto(IQuilletProtocolHandlerHost* host) {
        static_assert(std::is_base_of_v<IQuilletProtocolHandler, H>, "only social protocol handlers have a host");
        if (!m_handler || !host || !host->InsertQuilletProtocolHandler(m_handler)) return false;
        m_host = host;
        return true;
    }

    // Removes the sink and keeps the handler, for a caller whose steps come in an order of its own.
    void StopObserving() {
        if (m_handler && m_observing) m_handler->RemoveEventSink(m_sink);
        m_observing = false;
    }

    // Removes the sink, leaves the host (if the predicate allows) and releases the handler.
    void Reset() {
        H* handler = m_handler;
        if (!handler) return;
        StopObserving();
        m_handler = nullptr;
        IQuilletProtocolHandlerHost* host = m_host;
        m_host = nullptr;
        if constexpr (std::is_base_of_v<IQuilletProtocolHandler, H>) {
            if (host && (!m_leaveHostOnlyIf || m_leaveHostOnlyIf(m_context, host)))
                host->RemoveQuilletProtocolHandler(handler);
        }
        IProtocolHandlerFactory* factory = m_context ? m_context->GetProtocolHandlerFactory() : nullptr;
        m_context = nullptr;
        IObject* object = ObjectOf(handler);
        if (!factory || !object) return;
        if constexpr (Kind == HandlerKind::kBaseConnection)
            (void)factory->ReleaseBaseProtocolHandler(object, 0);
        else
            (void)factory->ReleaseProtocolHandler(object, 0);
    }

    H* get() const { return m_handler; }
    H* operator->() const { return m_handler; }
    explicit operator bool() const { return m_handler != nullptr; }
    bool IsObserving() const { return m_observing; }
    IQuilletProtocolHandlerHost* Host() const { return m_host; }

private:
    static IObject* ObjectOf(H* handler) {
        if constexpr (std::is_base_of_v<IObject, H>)
            return static_cast<IObject*>(handler);
        else
            return dynamic_cast<IObject*>(handler);
    }

    IEvent* m_sink;
    HostPredicate m_leaveHostOnlyIf;
    H* m_handler = nullptr;
    IHostContext* m_context = nullptr;
    IQuilletProtocolHandlerHost* m_host = nullptr;
    bool m_observing = false;
};

template <class H>
using ScopedBaseConnection = ScopedHandler<H, HandlerKind::kBaseConnection>;
