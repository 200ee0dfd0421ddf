/*
 * Builds repeating window timers out of one-shot tasks on the timer queue, and remembers the alpha
 * of layered windows. SetTimer posts a task under its window and id; when the task runs it posts
 * its successor and then calls the window's handler. One static state holds handlers, running
 * tasks and alphas, and ResetWindowTimers empties it.
 */
#include "platform/user32/WindowTimers.h"

#include <map>
#include <utility>

#include "platform/kernel32/ModuleRegistry.h"
#include "platform/tessaly2/TimerQueue.h"
#include "platform/user32/Windows.h"

namespace win {
namespace {

using TimerKey = std::pair<HWND, uintptr_t>;

struct TimerState {
    std::map<HWND, TimerHandler> handlers;
    std::map<TimerKey, tessaly2::TaskId> running;
    std::map<HWND, int32_t> alphas;
};

TimerState& State() {
    static TimerState state;
    return state;
}

// Replaces the stored task id with that of the newly posted task, so KillTimer cancels the
// upcoming tick.
void Schedule(HWND window, uintptr_t timerId, uint32_t milliseconds) {
    State().running[{window, timerId}] = tessaly2::TimerQueue::Instance().Post(milliseconds, [=] {
        TimerState& state = State();
        auto it = state.running.find({window, timerId});
        if (it == state.running.end()) return;
        // DestroyWindow does not touch timers, so a tick is where a vanished window is noticed.
        // Its handler goes too, and nothing is posted again.
        if (!IsWindow(window)) {
            state.running.erase(it);
            state.handlers.erase(window);
            return;
        }
        // Queued again first: the handler may kill or restart its own timer.
        Schedule(window, timerId, milliseconds);
        auto handler = state.handlers.find(window);
        if (handler != state.handlers.end() && handler->second) {
            // The handler is called through a copy, because it may replace or remove itself with
            // SetTimerHandler, which would destroy the stored function while it runs.
            const TimerHandler call = handler->second;
            call(static_cast<uint32_t>(timerId));
        }
    });
}

}  // namespace

void SetTimerHandler(HWND window, TimerHandler handler) {
    if (handler)
        State().handlers[window] = std::move(handler);
    else
        State().handlers.erase(window);
}

// An existing timer with this key is killed first. Otherwise its task id would be overwritten and
// the old task could no longer be cancelled. A refused call leaves a running timer as it was.
uintptr_t SetTimer(HWND window, uintptr_t timerId, uint32_t milliseconds) {
    if (!IsWindow(window) || milliseconds == 0) return 0;
    (void)KillTimer(window, timerId);
    Schedule(window, timerId, milliseconds);
    return timerId;
}

int32_t KillTimer(HWND window, uintptr_t timerId) {
    TimerState& state = State();
    auto it = state.running.find({window, timerId});
    if (it == state.running.end()) return 0;
    (void)tessaly2::TimerQueue::Instance().Cancel(it->second);
    state.running.erase(it);
    return 1;
}

bool IsTimerRunningForTesting(HWND window, uintptr_t timerId) { return State().running.count({window, timerId}) > 0; }

// The colour key is ignored, and a call without LWA_ALPHA succeeds while leaving the stored alpha
// unchanged.
int32_t SetLayeredWindowAttributes(HWND window, COLORREF, uint8_t alpha, uint32_t flags) {
    if (!IsWindow(window)) return 0;
    if (flags & LWA_ALPHA) State().alphas[window] = alpha;
    return 1;
}

int32_t LayeredAlphaForTesting(HWND window) {
    auto it = State().alphas.find(window);
    return it == State().alphas.end() ? -1 : it->second;
}

void InstallUser32Module() {
    // The typed pointer makes the compiler check the signature before the cast to void* discards
    // it.
    SetLayeredWindowAttributesFunction function = &SetLayeredWindowAttributes;
    (void)InstallStandInModule(u"USER32.dll", {{"SetLayeredWindowAttributes", reinterpret_cast<void*>(function)}});
}

void RemoveUser32Module() { RemoveStandInModule(u"USER32.dll"); }

void ResetWindowTimers() {
    TimerState& state = State();
    // The task ids live only in this map, so cancelling has to come before the state is replaced.
    for (const auto& [key, task] : state.running) (void)tessaly2::TimerQueue::Instance().Cancel(task);
    state = TimerState{};
}

}  // namespace win
