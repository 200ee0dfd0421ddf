#pragma once
// A protocol handler (or base connection) of the hall's protocol-handler factory that undoes
// itself, as ScopedSink does for a subscription: on Reset or destruction its sink (if it has one)
// is removed, it leaves the social protocol host it was put in (if the host predicate still allows
// it), an optional finish step runs and it is released through the factory of the context that
// made it. Declare it after its sink part and after whatever its release touches, so that
// declaration order is release order.
//
//   QuerySink m_querySink{this};                                   // a TSinkPart
//   ScopedHandler<IQueryItemInfoProtocolHandler> m_query{&m_querySink, &SocialSystemHandsOut};
//   ScopedHandler<IRequestAvatarProfileProtocol> m_avatar{&m_avatarSink, nullptr, CloseAvatarHandler};
//   ScopedHandler<IGetBaseIdentoProtocol> m_plain;                 // no sink of its own
//   ...
//   CreateScopedHandler(u"Wendrop.dll", classId, m_query);        // TBaseProtocolHandlerHelper
//   m_query.InsertInto(socialHost);
//   m_query->SendRequest(&request, 60000);
//
// Base connections are held by ScopedBaseConnection, which releases through the factory's
// base-connection operation.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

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
    // Run on the held handler after it has left its host and just before its release (Close).
    using Finish = std::function<void(H*)>;

    ScopedHandler() = default;
    explicit ScopedHandler(IEvent* sink, HostPredicate leaveHostOnlyIf = nullptr, Finish finish = {})
        : m_sink(sink), m_leaveHostOnlyIf(leaveHostOnlyIf), m_finish(std::move(finish)) {}
    ScopedHandler(const ScopedHandler&) = delete;
    ScopedHandler& operator=(const ScopedHandler&) = delete;
    ~ScopedHandler() { Reset(); }

    // Holds handler, made through context's protocol-handler factory, and adds the sink (if any) to
    // it with value 0; what was held before goes first.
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

    // Takes the held handler out of its host now (if the predicate allows) and keeps the handler,
    // for an owner whose handlers all leave the host before any of them is released.
    void LeaveHost() {
        IQuilletProtocolHandlerHost* host = m_host;
        m_host = nullptr;
        if constexpr (std::is_base_of_v<IQuilletProtocolHandler, H>) {
            if (m_handler && host && (!m_leaveHostOnlyIf || m_leaveHostOnlyIf(m_context, host)))
                host->RemoveQuilletProtocolHandler(m_handler);
        }
    }

    // Removes the sink, leaves the host (if the predicate allows), runs the finish step and
    // releases the handler.
    void Reset() {
        H* handler = m_handler;
        if (!handler) return;
        StopObserving();
        LeaveHost();
        m_handler = nullptr;
        if (m_finish) m_finish(handler);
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

    IEvent* m_sink = nullptr;
    HostPredicate m_leaveHostOnlyIf = nullptr;
    Finish m_finish;
    H* m_handler = nullptr;
    IHostContext* m_context = nullptr;
    IQuilletProtocolHandlerHost* m_host = nullptr;
    bool m_observing = false;
};

template <class H>
using ScopedBaseConnection = ScopedHandler<H, HandlerKind::kBaseConnection>;
