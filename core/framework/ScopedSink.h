#pragma once
// A subscription that undoes itself: the sink is added on Observe and removed on Reset or when
// the holder is destroyed. Declare it after whatever the removal touches (the sink part, the
// source's owner), so that declaration order is release order.
//
//   class CListener : ... {
//       TSinkPart<IDefaultEventImpl<IFaceEvent>, CListener> m_faceSink{this};
//       ScopedSink<> m_face{&m_faceSink};
//       ...
//       m_face.Observe(control);              // any object with an IEventProducer part
//       m_face.Reset();                       // or leave it to the destructor
//   };
//
// Source is IEventProducer (the default, found in any object by ProducerOf) or any class with
// AddEventSink(IEvent*, uint32_t) and RemoveEventSink(IEvent*). A predicate set by RemoveOnlyIf
// is asked before the removal: "only while the social system still hands this dispatcher out",
// where the source may already have gone with its owner.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

// The producer part of an object, or null; works from any interface pointer of it.
template <class T>
IEventProducer* ProducerOf(T* object) {
    if (!object) return nullptr;
    if constexpr (std::is_base_of_v<IEventProducer, T>)
        return static_cast<IEventProducer*>(object);
    else
        return dynamic_cast<IEventProducer*>(object);
}

template <class Source = IEventProducer>
class ScopedSink {
public:
    explicit ScopedSink(IEvent* sink) : m_sink(sink) {}
    ScopedSink(const ScopedSink&) = delete;
    ScopedSink& operator=(const ScopedSink&) = delete;
    ~ScopedSink() { Reset(); }

    // Adds the sink to source, leaving any source observed before; false (observing nothing) for
    // a null source.
    bool Observe(Source* source, uint32_t cookie = 0) {
        Reset();
        if (!source || !m_sink) return false;
        source->AddEventSink(m_sink, cookie);
        m_source = source;
        return true;
    }
    // The producer part of object (ScopedSink<IEventProducer> only).
    template <class T, class S = Source,
              std::enable_if_t<std::is_same_v<S, IEventProducer> && !std::is_same_v<T, IEventProducer>, int> = 0>
    bool Observe(T* object, uint32_t cookie = 0) {
        return Observe(ProducerOf(object), cookie);
    }

    // Removes the sink from the source observed, if the predicate (when set) still allows it.
    void Reset() {
        Source* source = m_source;
        m_source = nullptr;
        if (source && (!m_removeOnlyIf || m_removeOnlyIf(source))) source->RemoveEventSink(m_sink);
    }
    // Forgets the source without touching it (its owner has told us it is gone).
    void Abandon() { m_source = nullptr; }

    void RemoveOnlyIf(std::function<bool(Source*)> predicate) { m_removeOnlyIf = std::move(predicate); }

    bool IsObserving() const { return m_source != nullptr; }
    bool IsObserving(const Source* source) const { return source && m_source == source; }
    Source* GetSource() const { return m_source; }

private:
    IEvent* m_sink;
    Source* m_source = nullptr;
    std::function<bool(Source*)> m_removeOnlyIf;
};
