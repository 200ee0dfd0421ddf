#pragma once
// The one producer of the stand-in hall and its libraries (window shown, process quit, global
// broadcasts, root views, controls, protocol handlers, ...), with the hall's firing rules: weak
// sinks first, then plain ones, the most recently added first; sinks added while firing wait for
// the next firing, plain sinks removed while firing are skipped, and a producer destroyed by a
// sink ends the firing. Sinks of another interface are skipped.
//   lumora::StandInProducer producer;
//   producer.Fire(&IColorChangeEvent::OnColorChanged, colour);          // every IColorChangeEvent
//   producer.Each<IRootViewEvent>([&](IRootViewEvent* sink) { ... });  // each sink's own answer
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdk/IEventProducer.h"

namespace lumora {

class StandInProducer : public IEventProducer {
public:
    explicit StandInProducer(uint32_t id = 0) : m_id(id) {}
    StandInProducer(const StandInProducer&) = delete;
    StandInProducer& operator=(const StandInProducer&) = delete;
    virtual ~StandInProducer() { *m_alive = false; }

    void AddEventSink(IEvent* sink, uint32_t cookie) override {
        if (!sink) return;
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

    // Hands every sink that implements E to call(E*), by the rules above (E = IEvent: every sink).
    template <class E, class F>
    void Each(F&& call) {
        std::shared_ptr<bool> alive = m_alive;
        std::vector<WeakEntry> weak = m_weak;
        while (!weak.empty()) {
            boost::shared_ptr<IEvent> sink = weak.back().sink.lock();
            weak.pop_back();
            if (!sink) {
                PurgeExpired();
                continue;
            }
            if (E* typed = dynamic_cast<E*>(sink.get())) call(typed);
            if (!*alive) return;
        }
        std::vector<PlainEntry> plain = m_plain;
        while (!plain.empty()) {
            IEvent* sink = plain.back().sink;
            plain.pop_back();
            if (!HasSink(sink)) continue;
            if (E* typed = dynamic_cast<E*>(sink)) call(typed);
            if (!*alive) return;
        }
    }
    // Calls handler(args...) on every sink that implements E.
    template <class E, class R, class... P, class... A>
    void Fire(R (E::*handler)(P...), A&&... args) {
        Each<E>([&](E* sink) { (sink->*handler)(args...); });
    }

    uint32_t Id() const { return m_id; }
    // Sinks still attached (dead weak entries not counted).
    size_t SinkCount() const {
        size_t n = m_plain.size();
        for (auto& e : m_weak)
            if (!e.sink.expired()) ++n;
        return n;
    }
    bool HasSink(IEvent* sink) const {
        for (auto& e : m_plain)
            if (e.sink == sink) return true;
        return false;
    }
    void Clear() {
        m_plain.clear();
        m_weak.clear();
    }

private:
    struct PlainEntry {
        IEvent* sink;
        uint32_t cookie;
    };
    struct WeakEntry {
        boost::weak_ptr<IEvent> sink;
        uint32_t cookie;
    };
    void PurgeExpired() {
        for (auto it = m_weak.begin(); it != m_weak.end();) it = it->sink.expired() ? m_weak.erase(it) : it + 1;
    }
    uint32_t m_id;
    std::vector<PlainEntry> m_plain;
    std::vector<WeakEntry> m_weak;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The five producer operations of a stand-in answered by its own StandInProducer, m_producer,
// which the stand-in fires:
//   class CFooStandIn final : public lumora::TProducerPart<TServiceObject<IFoo>> { ... };
// Base is the stand-in's interface chain (it must reach IEventProducer), with its constructor.
template <class Base>
class TProducerPart : public Base {
public:
    using Base::Base;

    void AddEventSink(IEvent* sink, uint32_t cookie) override { m_producer.AddEventSink(sink, cookie); }
    void RemoveEventSink(IEvent* sink) override { m_producer.RemoveEventSink(sink); }
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override { m_producer.SetEventSinkCookie(sink, cookie); }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override {
        m_producer.AddWeakEventSink(sink, cookie);
    }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override { m_producer.RemoveWeakEventSink(sink); }

    StandInProducer& Producer() { return m_producer; }
    size_t SinkCount() const { return m_producer.SinkCount(); }

protected:
    ~TProducerPart() = default;
    StandInProducer m_producer;
};

}  // namespace lumora
