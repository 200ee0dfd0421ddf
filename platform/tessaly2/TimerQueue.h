#pragma once
// The queue behind every timer and posted task of the process, run from the thread's pump: a
// ManualClock's advance in tests, the EventLoop in the hall program. Nothing ever runs from
// inside the call that queued it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

namespace tessaly2 {

using TaskId = uint64_t;  // 0 is never a task

class TimerQueue {
public:
    static TimerQueue& Instance();

    // Runs the task delayMilliseconds from now (0: at the next pump).
    TaskId Post(uint32_t delayMilliseconds, std::function<void()> task);
    // Runs the task at a due time on the monotonic count; entries due at the same time run in
    // order of `order` (a start order taken from NextOrder).
    TaskId PostAt(uint64_t dueMilliseconds, uint64_t order, std::function<void()> task);
    uint64_t NextOrder() { return ++m_lastOrder; }
    // Answers true when the task was still queued.
    bool Cancel(TaskId id);

    size_t PendingCount() const { return m_entries.size(); }
    std::optional<uint64_t> NextDue() const;

    // Runs every task due at the clock's current time, including those that become due by it.
    // Answers the number run.
    size_t RunDue();
    // Runs the first task if it is due at `now`; answers false when none is.
    bool RunOne(uint64_t now);
    // Drops every queued task without running it.
    void Clear();

    // The hall's delivery every task runs through (so that releases asked for inside a timer run
    // after it); none runs tasks directly.
    using Delivery = std::function<void(const std::function<void()>&)>;
    void SetDelivery(Delivery delivery) { m_delivery = std::move(delivery); }

private:
    using Key = std::pair<uint64_t, uint64_t>;  // due, order
    std::map<Key, std::pair<TaskId, std::function<void()>>> m_entries;
    std::unordered_map<TaskId, Key> m_keys;
    TaskId m_lastId = 0;
    uint64_t m_lastOrder = 0;
    Delivery m_delivery;
};

// Deliveries at one instant beyond this count are taken as a runaway (a 0 ms timeout that
// restarts itself forever) and left for the next pump.
constexpr size_t kMaxRunsPerInstant = 100000;

}  // namespace tessaly2
