/*
 * Keeps tasks in a map sorted by due time and then order, with a second map from task id to key so
 * that Cancel need not search. Posting only stores a task; RunDue takes the earliest ones out and
 * runs them. Both maps must change together.
 */
#include "platform/tessaly2/TimerQueue.h"

#include <cstdio>

#include "platform/tessaly2/Clock.h"

namespace tessaly2 {

TimerQueue& TimerQueue::Instance() {
    static TimerQueue queue;
    return queue;
}

TaskId TimerQueue::Post(uint32_t delayMilliseconds, std::function<void()> task) {
    return PostAt(GetClock().GetMonotonicMilliseconds() + delayMilliseconds, NextOrder(), std::move(task));
}

TaskId TimerQueue::PostAt(uint64_t dueMilliseconds, uint64_t order, std::function<void()> task) {
    // An empty function is refused with 0, the id that is never a task.
    if (!task) return 0;
    const TaskId id = ++m_lastId;
    const Key key{dueMilliseconds, order};
    // Orders are unique per start, but a caller may reuse one; keep both entries apart.
    Key free = key;
    while (m_entries.count(free)) free.second = NextOrder();
    m_entries.emplace(free, std::make_pair(id, std::move(task)));
    m_keys.emplace(id, free);
    return id;
}

bool TimerQueue::Cancel(TaskId id) {
    // A task that is already running has left both maps, so cancelling it answers false.
    auto it = m_keys.find(id);
    if (it == m_keys.end()) return false;
    m_entries.erase(it->second);
    m_keys.erase(it);
    return true;
}

std::optional<uint64_t> TimerQueue::NextDue() const {
    if (m_entries.empty()) return std::nullopt;
    return m_entries.begin()->first.first;
}

bool TimerQueue::RunOne(uint64_t now) {
    if (m_entries.empty()) return false;
    auto first = m_entries.begin();
    if (first->first.first > now) return false;
    // Taken out before it runs, so the task may post, cancel or clear freely.
    std::function<void()> task = std::move(first->second.second);
    // The id is read from the entry, so this erase has to come before the entry itself goes.
    m_keys.erase(first->second.first);
    m_entries.erase(first);
    if (m_delivery) m_delivery(task);
    else task();
    return true;
}

size_t TimerQueue::RunDue() {
    // The clock is read again before each run, and tasks posted by a task are picked up in the
    // same loop if due.
    size_t runs = 0;
    while (runs < kMaxRunsPerInstant && RunOne(GetClock().GetMonotonicMilliseconds())) ++runs;
    if (runs == kMaxRunsPerInstant) std::fprintf(stderr, "Tessaly2 TimerQueue::RunDue: runaway tasks left for the next pump\n");
    return runs;
}

void TimerQueue::Clear() {
    m_entries.clear();
    m_keys.clear();
}

}  // namespace tessaly2
