#include "platform/lumora/GlobalEventCenter.h"

namespace lumora {

int32_t GlobalEventCenter::Subscribe(uint32_t producerId, IEvent* sink, uint32_t parameter) {
    if (!sink) return 0;
    auto& list = m_subscriptions[producerId];
    for (auto& s : list)
        if (s.sink == sink) {
            s.parameter = parameter;
            return 1;
        }
    list.push_back({sink, parameter});
    if (IEventProducer* producer = Producer(producerId)) producer->AddEventSink(sink, parameter);
    return 1;
}

int32_t GlobalEventCenter::Unsubscribe(uint32_t producerId, IEvent* sink) {
    auto it = m_subscriptions.find(producerId);
    if (it == m_subscriptions.end()) return 0;
    for (auto s = it->second.begin(); s != it->second.end(); ++s) {
        if (s->sink != sink) continue;
        it->second.erase(s);
        if (it->second.empty()) m_subscriptions.erase(it);
        if (IEventProducer* producer = Producer(producerId)) producer->RemoveEventSink(sink);
        return 1;
    }
    return 0;
}

int32_t GlobalEventCenter::RegisterProducer(uint32_t producerId, IEventProducer* producer) {
    if (!producer) return 0;
    UnregisterProducer(producerId);
    m_producers[producerId] = producer;
    auto it = m_subscriptions.find(producerId);
    if (it != m_subscriptions.end())
        for (auto& s : it->second) producer->AddEventSink(s.sink, s.parameter);
    return 1;
}

int32_t GlobalEventCenter::UnregisterProducer(uint32_t producerId) {
    auto it = m_producers.find(producerId);
    if (it == m_producers.end()) return 0;
    IEventProducer* producer = it->second;
    m_producers.erase(it);
    auto subs = m_subscriptions.find(producerId);
    if (subs != m_subscriptions.end())
        for (auto& s : subs->second) producer->RemoveEventSink(s.sink);
    return 1;
}

std::vector<GlobalEventCenter::Subscription> GlobalEventCenter::Subscriptions(uint32_t producerId) const {
    auto it = m_subscriptions.find(producerId);
    return it == m_subscriptions.end() ? std::vector<Subscription>() : it->second;
}

size_t GlobalEventCenter::SubscriptionCount() const {
    size_t n = 0;
    for (auto& entry : m_subscriptions) n += entry.second.size();
    return n;
}

IEventProducer* GlobalEventCenter::Producer(uint32_t producerId) const {
    auto it = m_producers.find(producerId);
    return it == m_producers.end() ? nullptr : it->second;
}

}  // namespace lumora
