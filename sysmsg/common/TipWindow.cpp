/*
 * Turns a tip's seconds into capped milliseconds and places its window by offsets from the
 * maximised area's far edges.
 */
#include "sysmsg/common/TipWindow.h"

#include <algorithm>
#include <limits>

#include "platform/sdk/ISkinControls.h"
#include "platform/user32/Windows.h"

uint32_t TipDisplayTime(int32_t seconds) {
    if (seconds <= 0) return 0;
    // A server's large duration would overflow the milliseconds: it keeps the tip up longest.
    const int64_t milliseconds = static_cast<int64_t>(seconds) * 1000;
    // 2147483 seconds still fit as 2147483000; from 2147484 on the result is 2147483647.
    return static_cast<uint32_t>(std::min<int64_t>(milliseconds, std::numeric_limits<int32_t>::max()));
}

void PlaceTipWindow(ISkinADTip* window, const TipWindowPlace& place, int32_t seconds) {
    if (!window) return;
    // The offsets reach the window's top left corner: in a 1280 wide area an offset of 268 gives x
    // 1012, and a width of 258 leaves a gap of 10.
    const int32_t x = win::GetSystemMetrics(win::SM_CXMAXIMIZED) - place.rightOffset;
    const int32_t y = win::GetSystemMetrics(win::SM_CYMAXIMIZED) - place.bottomOffset;
    (void)window->MoveWindow(x, y, place.width, place.height);
    if (const uint32_t time = TipDisplayTime(seconds)) window->SetDisplayTime(time);
}
