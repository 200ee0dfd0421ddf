#pragma once
// The hall's hue, saturation and lightness (each 0..240) as a colour value 0x00BBGGRR, worked in
// double precision in a fixed order of operations, so that a page colour comes out the same as
// the hall computes it (a pure cyan, for one, has green 254).
#include <cstdint>

// Each channel is scaled by 255 and truncated toward zero; values outside 0..240 give channels
// held to 0..255.
uint32_t HlsToRgb(int32_t hue, int32_t saturation, int32_t lightness);

// One channel of the two-level ramp: x is the hue shifted for that channel, wrapped once into
// 0..1 (x = 1 stays).
double HueToChannel(double m1, double m2, double x);
