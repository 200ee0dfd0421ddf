#pragma once
// The event producer part of a class. Base is either the class interface (the producer then sits
// inside the logic-object template) or the logic-object template itself (producer outside);
// both behave alike.
//
// Firing copies both sink lists, then calls the handler on each weakly held sink that still
// exists, then on each plain sink that is still subscribed; within each list the most recently
// added sink comes first. Handlers may add or remove sinks and release objects meanwhile: sinks
// added are called from the next firing on, a plain sink removed is no longer called, a weak sink
// removed is still called while it exists.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

template <class C, class E, class Base, int N = 1>
class IEventProducerImpl : public Base, public IEventProducer {
public:
    using Base::Base;
    virtual ~IEventProducerImpl() { *m_alive = false; }

    // A sink of another event interface than E is ignored, as is a null one.
    void AddEventSink(IEvent* sink, uint32_t cookie) override {
        E* typed = dynamic_cast<E*>(sink);
        if (!typed) return;
        RemoveEventSink(sink);
        m_sinks.push_back(PlainEntry{sink, typed, cookie});
    }
    void RemoveEventSink(IEvent* sink) override {
        for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it)
            if (it->sink == sink) { m_sinks.erase(it); return; }
    }
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override {
        for (auto& e : m_sinks) if (e.sink == sink) e.cookie = cookie;
        for (auto& e : m_weakSinks) if (e.sink.lock().get() == sink) e.cookie = cookie;
    }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override {
        boost::shared_ptr<IEvent> strong = sink.lock();
        if (!strong) return;
        E* typed = dynamic_cast<E*>(strong.get());
        if (!typed) return;
        auto found = FindSink(strong.get());
        if (found != m_weakSinks.end()) m_weakSinks.erase(found);
        m_weakSinks.push_back(WeakEntry{sink, typed, cookie});
    }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override {
        boost::shared_ptr<IEvent> strong = sink.lock();
        if (!strong) return;
        auto found = FindSink(strong.get());
        if (found != m_weakSinks.end()) m_weakSinks.erase(found);
    }

    // Calls handler(args...) on every sink; the arguments are passed by reference, so a value a
    // handler changes is what the next sink sees.
    template <class R, class... P, class... A>
    void FireEvent(R (E::*handler)(P...), A&&... args) {
        static_assert(sizeof...(P) == sizeof...(A), "an argument for every handler parameter");
        boost::shared_ptr<IObject> self = GetSelfRef();   // keeps a shared producer alive
        std::shared_ptr<bool> alive = m_alive;             // tells when the producer was destroyed
        std::vector<WeakEntry> weak = m_weakSinks;
        while (!weak.empty()) {
            WeakEntry entry = weak.back();
            weak.pop_back();
            boost::shared_ptr<IEvent> sink = entry.sink.lock();
            if (!sink) { PurgeExpiredSinks(); continue; }
            (entry.typed->*handler)(args...);
            if (!*alive) return;
        }
        std::vector<PlainEntry> plain = m_sinks;
        while (!plain.empty()) {
            PlainEntry entry = plain.back();
            plain.pop_back();
            if (!HasSink(entry.sink)) continue;
            (entry.typed->*handler)(args...);
            if (!*alive) return;
        }
    }
    template <class R> void FireEvent0(R (E::*h)()) { FireEvent(h); }
    template <class R, class P1, class A1> void FireEvent1(R (E::*h)(P1), A1&& a1) { FireEvent(h, a1); }
    template <class R, class P1, class P2, class A1, class A2>
    void FireEvent2(R (E::*h)(P1, P2), A1&& a1, A2&& a2) { FireEvent(h, a1, a2); }
    template <class R, class P1, class P2, class P3, class A1, class A2, class A3>
    void FireEvent3(R (E::*h)(P1, P2, P3), A1&& a1, A2&& a2, A3&& a3) { FireEvent(h, a1, a2, a3); }
    template <class R, class P1, class P2, class P3, class P4, class A1, class A2, class A3, class A4>
    void FireEvent4(R (E::*h)(P1, P2, P3, P4), A1&& a1, A2&& a2, A3&& a3, A4&& a4) { FireEvent(h, a1, a2, a3, a4); }

    IEventProducer* ProducerPart() { return this; }
    bool HasSink(IEvent* sink) const {
        for (auto& e : m_sinks) if (e.sink == sink) return true;
        return false;
    }
    size_t SinkCount() const { return m_sinks.size(); }
    size_t WeakSinkCount() const { return m_weakSinks.size(); }

protected:
    boost::shared_ptr<IObject> GetSelfRef() { return static_cast<C*>(this)->SelfReference().lock(); }

private:
    struct PlainEntry { IEvent* sink; E* typed; uint32_t cookie; };
    struct WeakEntry { boost::weak_ptr<IEvent> sink; E* typed; uint32_t cookie; };

    typename std::vector<WeakEntry>::iterator FindSink(IEvent* sink) {
        for (auto it = m_weakSinks.begin(); it != m_weakSinks.end(); ++it)
            if (it->sink.lock().get() == sink) return it;
        return m_weakSinks.end();
    }
    void PurgeExpiredSinks() {
        for (auto it = m_weakSinks.begin(); it != m_weakSinks.end();)
            it = it->sink.expired() ? m_weakSinks.erase(it) : it + 1;
    }

    std::vector<PlainEntry> m_sinks;
    std::vector<WeakEntry> m_weakSinks;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
