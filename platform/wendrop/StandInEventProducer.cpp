/*
 * Keeps two sink lists, plain pointers and weak pointers, and calls them from copies so that sinks
 * may add or remove sinks during a firing. New sinks go to the end and Fire walks from the end,
 * which gives the newest-first order.
 */
#include "platform/wendrop/StandInEventProducer.h"

#include <algorithm>
#include <boost/shared_ptr.hpp>

namespace wendrop {

void StandInEventProducer::AddEventSink(IEvent* sink, uint32_t cookie) {
    if (!sink) return;
    // Adding a sink again moves it to the end with its new cookie, so it is called once, and first
    // among the plain sinks.
    RemoveEventSink(sink);
    m_plain.push_back({sink, cookie});
}

void StandInEventProducer::RemoveEventSink(IEvent* sink) {
    auto it = std::find_if(m_plain.begin(), m_plain.end(), [sink](const Plain& p) { return p.sink == sink; });
    if (it != m_plain.end()) m_plain.erase(it);
}

void StandInEventProducer::SetEventSinkCookie(IEvent* sink, uint32_t cookie) {
    for (Plain& p : m_plain)
        if (p.sink == sink) p.cookie = cookie;
}

void StandInEventProducer::AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) {
    if (sink.expired()) return;
    RemoveWeakEventSink(sink);
    m_weak.push_back({sink, cookie});
}

void StandInEventProducer::RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) {
    boost::shared_ptr<IEvent> wanted = sink.lock();
    if (!wanted) return;
    // An expired entry locks to null and so never matches the non-null wanted sink; Fire sweeps
    // such entries out.
    auto it = std::find_if(m_weak.begin(), m_weak.end(),
                           [&](const Weak& w) { return w.sink.lock().get() == wanted.get(); });
    if (it != m_weak.end()) m_weak.erase(it);
}

bool StandInEventProducer::HasSink(IEvent* sink) const {
    return std::any_of(m_plain.begin(), m_plain.end(), [sink](const Plain& p) { return p.sink == sink; });
}

void StandInEventProducer::Fire(const std::function<void(IEvent*)>& call) {
    std::vector<Weak> weak = m_weak;
    while (!weak.empty()) {
        // The lock keeps the sink alive until its call has returned.
        boost::shared_ptr<IEvent> sink = weak.back().sink.lock();
        weak.pop_back();
        if (!sink) {
            m_weak.erase(std::remove_if(m_weak.begin(), m_weak.end(), [](const Weak& w) { return w.sink.expired(); }),
                         m_weak.end());
            continue;
        }
        call(sink.get());
    }
    std::vector<Plain> plain = m_plain;
    while (!plain.empty()) {
        IEvent* sink = plain.back().sink;
        plain.pop_back();
        // With A, B and C added in that order, C is called first; if it removes A, this check
        // skips A.
        if (HasSink(sink)) call(sink);
    }
}

}  // namespace wendrop
