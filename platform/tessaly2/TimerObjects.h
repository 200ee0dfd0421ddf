#pragma once
// The three timer classes. One template carries the whole behaviour; the classes differ only in
// interface, sink and whether they repeat.
#include <boost/weak_ptr.hpp>
#include <cstdint>

#include "platform/sdk/IInterval.h"
#include "platform/sdk/IInterval2.h"
#include "platform/sdk/ITimeout2.h"
#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/ObjectCounts.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/TimerQueue.h"

namespace tessaly2 {

namespace detail {
inline void Notify(ITimeoutEvent2* sink, uint32_t id) { sink->OnTimeout(id); }
inline void Notify(IIntervalEvent2* sink, uint32_t id) { sink->OnInterval(id); }
inline void Notify(IIntervalEvent* sink, uint32_t id) { sink->OnInterval(id); }
}  // namespace detail

template <class Interface, class Sink, uint32_t ClassId, bool Periodic>
class TTimer final : public Interface {
public:
    TTimer() {
        detail::CountTimer(1);
        detail::CountObject(1);
    }
    virtual ~TTimer() {
        Stop();
        detail::CountTimer(-1);
        detail::CountObject(-1);
    }
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return ClassId; }
    // Released from inside its own event, the timer is stopped at once and freed after the event.
    void Release() override {
        Stop();
        if (m_delivering)
            m_released = true;
        else
            delete this;
    }
    void SetSelfReference(boost::shared_ptr<IObject> self) override { m_self = self; }

    int32_t Start(uint32_t milliseconds, Sink* sink, uint32_t timerId, void* context) override {
        Stop();
        if (!sink || m_released) return 0;
        m_sink = sink;
        m_timerId = timerId;
        m_context = context;
        // A period of 0 would fire forever at one instant; the shortest period is 1 ms.
        m_period = Periodic && milliseconds == 0 ? 1 : milliseconds;
        m_order = TimerQueue::Instance().NextOrder();
        m_due = GetClock().GetMonotonicMilliseconds() + m_period;
        Arm();
        return 1;
    }

    void Stop() override {
        if (m_task) TimerQueue::Instance().Cancel(m_task);
        m_task = 0;
        m_sink = nullptr;
    }

    // The context of the last accepted start; the timer never uses it.
    void* Context() const { return m_context; }

private:
    void Arm() {
        m_task = TimerQueue::Instance().PostAt(m_due, m_order, [this] { Fire(); });
    }

    void Fire() {
        m_task = 0;
        Sink* sink = m_sink;
        const uint32_t id = m_timerId;
        if (!sink) return;
        if (Periodic) {
            // Drift-free: the next due time counts from the start, not from this delivery.
            m_due += m_period;
            Arm();
        } else {
            m_sink = nullptr;
        }
        ++m_delivering;
        detail::Notify(sink, id);
        --m_delivering;
        if (m_released && m_delivering == 0) delete this;
    }

    Sink* m_sink = nullptr;
    uint32_t m_timerId = 0;
    void* m_context = nullptr;
    uint32_t m_period = 0;
    uint64_t m_due = 0;
    uint64_t m_order = 0;
    TaskId m_task = 0;
    int m_delivering = 0;
    bool m_released = false;
    boost::weak_ptr<IObject> m_self;
};

using CTimeout2 = TTimer<ITimeout2, ITimeoutEvent2, kTimeoutClassId, false>;
using CInterval2 = TTimer<IInterval2, IIntervalEvent2, kIntervalClassId, true>;
using CInterval = TTimer<IInterval, IIntervalEvent, kOldIntervalClassId, true>;

}  // namespace tessaly2
