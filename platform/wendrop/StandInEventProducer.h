#pragma once
// The producer part of the hall's stand-in objects, with the hall's firing rules: weak sinks
// before plain sinks, the most recently added first; a plain sink removed during a firing is not
// called by it; a sink added during a firing waits for the next one.
#include <boost/weak_ptr.hpp>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sdk/IEventProducer.h"

namespace wendrop {

class StandInEventProducer : public IEventProducer {
public:
    StandInEventProducer() = default;
    virtual ~StandInEventProducer() = default;

    void AddEventSink(IEvent* sink, uint32_t cookie) override;
    void RemoveEventSink(IEvent* sink) override;
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override;
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override;
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override;

    // Calls `call` on every sink by the rules above.
    void Fire(const std::function<void(IEvent*)>& call);
    size_t SinkCount() const { return m_plain.size() + m_weak.size(); }
    bool HasSink(IEvent* sink) const;

private:
    struct Plain {
        IEvent* sink;
        uint32_t cookie;
    };
    struct Weak {
        boost::weak_ptr<IEvent> sink;
        uint32_t cookie;
    };
    std::vector<Plain> m_plain;
    std::vector<Weak> m_weak;
};

}  // namespace wendrop
