#pragma once
// Window timers and layered windows of the Windows stand-in. A window timer repeats every period
// on the hall's clock (the manual clock in tests) until KillTimer, a new SetTimer of the same id
// restarts it, and its window's owner hears it through the handler it set (the skinned window
// turns it into OnTimer); a timer of a window that is gone stops. SetLayeredWindowAttributes is
// also an export of the stand-in "USER32.dll", found through GetProcAddress as the hall finds it.
//
//   win::SetTimerHandler(window, [this](uint32_t id) { ... });
//   win::SetTimer(window, 2, 500);   // every 500 ms
//   win::KillTimer(window, 2);
#include <cstdint>
#include <functional>

#include "platform/sdk/GdiTypes.h"

namespace win {

using TimerHandler = std::function<void(uint32_t timerId)>;
void SetTimerHandler(HWND window, TimerHandler handler);  // an empty handler removes it
// Answers the id, or 0 for a window that does not exist or a period of 0.
uintptr_t SetTimer(HWND window, uintptr_t timerId, uint32_t milliseconds);
int32_t KillTimer(HWND window, uintptr_t timerId);  // 0 when no such timer runs
bool IsTimerRunningForTesting(HWND window, uintptr_t timerId);

constexpr uint32_t LWA_COLORKEY = 0x1, LWA_ALPHA = 0x2;
int32_t SetLayeredWindowAttributes(HWND window, COLORREF key, uint8_t alpha, uint32_t flags);
using SetLayeredWindowAttributesFunction = int32_t (*)(HWND, COLORREF, uint8_t, uint32_t);
// The alpha last set with LWA_ALPHA on the window; -1 when none was.
int32_t LayeredAlphaForTesting(HWND window);

// Puts "USER32.dll" with its export SetLayeredWindowAttributes into the module registry (and
// takes it out again).
void InstallUser32Module();
void RemoveUser32Module();

// Stops every timer and forgets the handlers and layered attributes (a test's teardown).
void ResetWindowTimers();

}  // namespace win
