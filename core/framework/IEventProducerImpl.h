#pragma once
// The event producer part of a class. Base is either the class interface (the producer then sits
// inside the logic-object template) or the logic-object template itself (producer outside);
// both behave alike.
//
//   class CTicker : public ILogicObjectImpl<id, 1, CTicker, IEventProducerImpl<CTicker, ITickEvent, ITicker>> {
//       void Tick() { FireEvent(&ITickEvent::OnTick, m_count); }
//   };
//
// Firing calls the handler on each weakly held sink that still exists, then on each plain sink
// that is still subscribed; within each list the most recently added sink comes first. Each list
// is delivered as it stood when its turn began: handlers may add or remove sinks and release
// objects meanwhile; sinks added are called from the next firing on, a plain sink removed is no
// longer called, a weak sink removed is still called while it exists. A producer destroyed by a
// handler stops delivering; one held by a shared pointer lives until the firing ends.
//
// Nothing is copied for a firing that no handler disturbs: the first change to a list while a
// firing walks it keeps the list as it stood for that firing, so delivery costs the calls alone.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

template <class C, class E, class Base, int N = 1>
class IEventProducerImpl : public Base, public IEventProducer {
public:
    using Base::Base;
    virtual ~IEventProducerImpl() {
        for (Firing* f = m_firings; f; f = f->outer) f->destroyed = true;
    }

    // A sink of another event interface than E is ignored, as is a null one.
    void AddEventSink(IEvent* sink, uint32_t cookie) override {
        E* typed = dynamic_cast<E*>(sink);
        if (!typed) return;
        RemoveEventSink(sink);
        KeepPlainListForFirings();
        m_sinks.push_back(PlainEntry{sink, typed, cookie});
    }
    void RemoveEventSink(IEvent* sink) override {
        for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it)
            if (it->sink == sink) {
                KeepPlainListForFirings();
                m_sinks.erase(it);
                return;
            }
    }
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override {
        for (auto& e : m_sinks)
            if (e.sink == sink) e.cookie = cookie;
        for (auto& e : m_weakSinks)
            if (e.sink.lock().get() == sink) e.cookie = cookie;
    }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override {
        boost::shared_ptr<IEvent> strong = sink.lock();
        if (!strong) return;
        E* typed = dynamic_cast<E*>(strong.get());
        if (!typed) return;
        KeepWeakListForFirings();
        const size_t found = FindSink(strong.get());
        if (found != kNotFound) m_weakSinks.erase(m_weakSinks.begin() + static_cast<std::ptrdiff_t>(found));
        m_weakSinks.push_back(WeakEntry{std::move(sink), typed, cookie});
    }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override {
        boost::shared_ptr<IEvent> strong = sink.lock();
        if (!strong) return;
        const size_t found = FindSink(strong.get());
        if (found == kNotFound) return;
        KeepWeakListForFirings();
        m_weakSinks.erase(m_weakSinks.begin() + static_cast<std::ptrdiff_t>(found));
    }

    // Calls handler(args...) on every sink; the arguments are passed by reference, so a value a
    // handler changes is what the next sink sees.
    template <class R, class... P, class... A>
    void FireEvent(R (E::*handler)(P...), A&&... args) {
        static_assert(sizeof...(P) == sizeof...(A), "an argument for every handler parameter");
        const boost::shared_ptr<IObject> self = GetSelfRef();  // keeps a shared producer alive
        FiringScope scope(this);                               // declared after self: leaves first
        Firing& firing = scope.firing;
        for (size_t left = m_weakSinks.size(); left > 0; --left) {
            const WeakEntry& entry = firing.keptWeak ? (*firing.keptWeak)[left - 1] : m_weakSinks[left - 1];
            E* const typed = entry.typed;
            const boost::shared_ptr<IEvent> sink = entry.sink.lock();  // held while its handler runs
            if (!sink) {
                PurgeExpiredSinks();
                continue;
            }
            (typed->*handler)(args...);
            if (firing.destroyed) return;
        }
        firing.plainTurn = true;
        for (size_t left = m_sinks.size(); left > 0; --left) {
            // Untouched, the live list is the list as it stood; once changed, a sink kept for
            // this firing is called only while it is still subscribed.
            const PlainEntry entry = firing.keptPlain ? (*firing.keptPlain)[left - 1] : m_sinks[left - 1];
            if (firing.keptPlain && !HasSink(entry.sink)) continue;
            (entry.typed->*handler)(args...);
            if (firing.destroyed) return;
        }
    }
    template <class R>
    void FireEvent0(R (E::*h)()) {
        FireEvent(h);
    }
    template <class R, class P1, class A1>
    void FireEvent1(R (E::*h)(P1), A1&& a1) {
        FireEvent(h, a1);
    }
    template <class R, class P1, class P2, class A1, class A2>
    void FireEvent2(R (E::*h)(P1, P2), A1&& a1, A2&& a2) {
        FireEvent(h, a1, a2);
    }
    template <class R, class P1, class P2, class P3, class A1, class A2, class A3>
    void FireEvent3(R (E::*h)(P1, P2, P3), A1&& a1, A2&& a2, A3&& a3) {
        FireEvent(h, a1, a2, a3);
    }
    template <class R, class P1, class P2, class P3, class P4, class A1, class A2, class A3, class A4>
    void FireEvent4(R (E::*h)(P1, P2, P3, P4), A1&& a1, A2&& a2, A3&& a3, A4&& a4) {
        FireEvent(h, a1, a2, a3, a4);
    }

    IEventProducer* ProducerPart() { return this; }
    bool HasSink(IEvent* sink) const {
        for (auto& e : m_sinks)
            if (e.sink == sink) return true;
        return false;
    }
    size_t SinkCount() const { return m_sinks.size(); }
    size_t WeakSinkCount() const { return m_weakSinks.size(); }

protected:
    boost::shared_ptr<IObject> GetSelfRef() { return static_cast<C*>(this)->SelfReference().lock(); }

private:
    struct PlainEntry {
        IEvent* sink;
        E* typed;
        uint32_t cookie;
    };
    struct WeakEntry {
        boost::weak_ptr<IEvent> sink;
        E* typed;
        uint32_t cookie;
    };
    static constexpr size_t kNotFound = static_cast<size_t>(-1);

    // One firing in progress, on its caller's stack; firings nest when a handler fires again.
    // A list is copied into it only when it is about to change during the firing's turn on it.
    struct Firing {
        Firing* outer = nullptr;
        bool destroyed = false;  // the producer went away in a handler
        bool plainTurn = false;  // the weak sinks are done
        std::unique_ptr<std::vector<WeakEntry>> keptWeak;
        std::unique_ptr<std::vector<PlainEntry>> keptPlain;
    };
    struct FiringScope {
        explicit FiringScope(IEventProducerImpl* p) : producer(p) {
            firing.outer = p->m_firings;
            p->m_firings = &firing;
        }
        ~FiringScope() {
            if (!firing.destroyed) producer->m_firings = firing.outer;
        }
        FiringScope(const FiringScope&) = delete;
        FiringScope& operator=(const FiringScope&) = delete;
        IEventProducerImpl* producer;
        Firing firing;
    };

    void KeepWeakListForFirings() {
        for (Firing* f = m_firings; f; f = f->outer)
            if (!f->plainTurn && !f->keptWeak) f->keptWeak = std::make_unique<std::vector<WeakEntry>>(m_weakSinks);
    }
    void KeepPlainListForFirings() {
        for (Firing* f = m_firings; f; f = f->outer)
            if (f->plainTurn && !f->keptPlain) f->keptPlain = std::make_unique<std::vector<PlainEntry>>(m_sinks);
    }
    size_t FindSink(IEvent* sink) const {
        for (size_t i = 0; i < m_weakSinks.size(); ++i)
            if (m_weakSinks[i].sink.lock().get() == sink) return i;
        return kNotFound;
    }
    void PurgeExpiredSinks() {
        bool any = false;
        for (const auto& e : m_weakSinks) any = any || e.sink.expired();
        if (!any) return;
        KeepWeakListForFirings();
        for (auto it = m_weakSinks.begin(); it != m_weakSinks.end();)
            it = it->sink.expired() ? m_weakSinks.erase(it) : it + 1;
    }

    std::vector<PlainEntry> m_sinks;
    std::vector<WeakEntry> m_weakSinks;
    Firing* m_firings = nullptr;
};
