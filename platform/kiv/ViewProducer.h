/*
 * Keeps two lists of event sinks, raw pointers and weak ones, and calls those that implement a
 * requested interface. Each walks copies of the lists, so a handler may add or remove sinks, or
 * even destroy the producer, during a firing; Fire is Each with a member function call. The lists
 * have no lock, so callers must not use one producer from several threads at once.
 */
#pragma once
// The producer of a root view's events, with the hall's firing rules (weak sinks before plain
// ones, the most recently added first; a plain sink removed meanwhile is skipped; one added
// meanwhile waits for the next firing). Each hands every sink of E to a function, so that a
// question such as OnQueryClose can hear each sink's own answer.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdk/IEventProducer.h"

namespace kiv {

class ViewProducer : public IEventProducer {
public:
    ViewProducer() = default;
    // A copy would share m_alive, and destroying either object would then stop the other's firing.
    ViewProducer(const ViewProducer&) = delete;
    ViewProducer& operator=(const ViewProducer&) = delete;
    virtual ~ViewProducer() { *m_alive = false; }

    void AddEventSink(IEvent* sink, uint32_t cookie) override {
        if (!sink) return;
        // Adding a sink again moves it to the end with its new cookie: A, B, then A leaves B, A,
        // and A is called first.
        RemoveEventSink(sink);
        m_plain.push_back({sink, cookie});
    }
    void RemoveEventSink(IEvent* sink) override {
        for (auto it = m_plain.begin(); it != m_plain.end(); ++it)
            if (it->sink == sink) {
                m_plain.erase(it);
                return;
            }
    }
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override {
        for (auto& e : m_plain)
            if (e.sink == sink) e.cookie = cookie;
        for (auto& e : m_weak)
            if (e.sink.lock().get() == sink) e.cookie = cookie;
    }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override {
        if (sink.expired()) return;
        RemoveWeakEventSink(sink);
        m_weak.push_back({sink, cookie});
    }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override {
        IEvent* target = sink.lock().get();
        for (auto it = m_weak.begin(); it != m_weak.end(); ++it)
            if (it->sink.lock().get() == target) {
                m_weak.erase(it);
                return;
            }
    }

    template <class E, class F>
    void Each(F&& call) {
        // A local share of the flag, still readable after a handler has destroyed this object.
        std::shared_ptr<bool> alive = m_alive;
        std::vector<Weak> weak = m_weak;
        while (!weak.empty()) {
            // The strong reference keeps the sink alive through its own call.
            boost::shared_ptr<IEvent> sink = weak.back().sink.lock();
            weak.pop_back();
            if (!sink) continue;
            if (E* typed = dynamic_cast<E*>(sink.get())) call(typed);
            if (!*alive) return;
        }
        // Copied after the weak sinks have run, so what they added or removed counts here; the
        // flag check above must come first, as this reads a member.
        std::vector<Plain> plain = m_plain;
        while (!plain.empty()) {
            IEvent* sink = plain.back().sink;
            plain.pop_back();
            // Compares addresses only. It must precede the cast, which reads the sink, because a
            // removed sink may already be gone.
            if (!HasSink(sink)) continue;
            if (E* typed = dynamic_cast<E*>(sink)) call(typed);
            if (!*alive) return;
        }
    }
    template <class E, class... P, class... A>
    void Fire(void (E::*handler)(P...), A&&... args) {
        // Arguments are passed on without forwarding, since the first sink could otherwise move
        // from what the next ones need.
        Each<E>([&](E* sink) { (sink->*handler)(args...); });
    }

    bool HasSink(IEvent* sink) const {
        for (auto& e : m_plain)
            if (e.sink == sink) return true;
        return false;
    }
    size_t SinkCount() const {
        size_t n = m_plain.size();
        for (auto& e : m_weak)
            if (!e.sink.expired()) ++n;
        return n;
    }

private:
    struct Plain {
        // Not owned: a sink must be removed before it is destroyed.
        IEvent* sink;
        uint32_t cookie;
    };
    struct Weak {
        boost::weak_ptr<IEvent> sink;
        uint32_t cookie;
    };
    std::vector<Plain> m_plain;
    std::vector<Weak> m_weak;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kiv
