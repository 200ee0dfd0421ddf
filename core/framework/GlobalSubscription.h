#pragma once
// A subscription to an event of the hall's event centre that undoes itself, as ScopedSink does for
// a producer. The centre is asked for again at removal, through the host context, so a hall that
// has already let its centre go is not touched.
//
//   TSinkPart<IDefaultEventImpl<IGameRepositoryManagerEvent>, CListener> m_repositorySink{this};
//   GlobalSubscription m_repository{&m_repositorySink};
//   ...
//   m_repository.Subscribe(HostContext(), kGameRepositoryEventId);
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IGlobalEventCenter.h"
#include "platform/sdk/IHostContext.h"

class GlobalSubscription {
public:
    explicit GlobalSubscription(IEvent* sink) : m_sink(sink) {}
    GlobalSubscription(const GlobalSubscription&) = delete;
    GlobalSubscription& operator=(const GlobalSubscription&) = delete;
    ~GlobalSubscription() { Reset(); }

    // Subscribes the sink to producerId, leaving any earlier subscription; false when there is
    // no context or centre, or the centre refuses.
    bool Subscribe(IHostContext* context, uint32_t producerId, uint32_t parameter = 0) {
        Reset();
        IGlobalEventCenter* centre = context ? context->GetGlobalEventCenter() : nullptr;
        if (!centre || !m_sink || !centre->Subscribe(producerId, m_sink, parameter)) return false;
        m_context = context;
        m_producerId = producerId;
        return true;
    }
    void Reset() {
        IHostContext* context = m_context;
        m_context = nullptr;
        if (!context) return;
        if (IGlobalEventCenter* centre = context->GetGlobalEventCenter()) centre->Unsubscribe(m_producerId, m_sink);
    }

    bool IsSubscribed() const { return m_context != nullptr; }
    uint32_t ProducerId() const { return m_producerId; }

private:
    IEvent* m_sink;
    IHostContext* m_context = nullptr;
    uint32_t m_producerId = 0;
};
