#pragma once
// Where a display puts its skinned tip window: in the lower-right corner of the maximised-window
// area, closing itself after the tip's seconds when it has any.
//
//   PlaceTipWindow(window, TipWindowPlace{258, 187, 268, 190}, tip.nDuration);
//   (void)window->ShowWindow();
#include <cstdint>

class ISkinADTip;

struct TipWindowPlace {
    int32_t width = 0, height = 0;
    int32_t rightOffset = 0, bottomOffset = 0;  // from the area's right and bottom edges
};

// The display time a tip of this duration is given (0: none).
uint32_t TipDisplayTime(int32_t seconds);

void PlaceTipWindow(ISkinADTip* window, const TipWindowPlace& place, int32_t seconds);
