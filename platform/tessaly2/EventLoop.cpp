/*
 * Alternates between running what is due on the timer queue and sleeping until the next due time
 * or the end, whichever comes first.
 */
#include "platform/tessaly2/EventLoop.h"

#include <chrono>
#include <thread>

#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/TimerQueue.h"

namespace tessaly2 {

void EventLoop::RunFor(uint32_t milliseconds, const std::function<bool()>& done) {
    // A Quit made before the run starts is forgotten.
    m_quit = false;
    IClock& clock = GetClock();
    TimerQueue& queue = TimerQueue::Instance();
    const uint64_t end = clock.GetMonotonicMilliseconds() + milliseconds;
    for (;;) {
        // Runs before the end is tested, so a time of 0 still pumps once.
        queue.RunDue();
        if (m_quit || (done && done())) return;
        const uint64_t now = clock.GetMonotonicMilliseconds();
        if (now >= end) return;
        uint64_t wake = end;
        if (auto due = queue.NextDue(); due && *due < wake) wake = *due;
        if (wake > now) std::this_thread::sleep_for(std::chrono::milliseconds(wake - now));
    }
}

}  // namespace tessaly2
