#include "profilepanels/setting/HlsColor.h"

#include <cmath>

namespace {

constexpr double kScale = 240.0;

// Scaled by 255 and truncated toward zero; held to a byte so that a value off the hall's scale
// cannot overflow the conversion.
uint32_t ToByte(double channel) {
    const double value = std::trunc(channel * 255.0);
    if (!(value > 0.0)) return 0;  // negative, zero or not a number
    if (value >= 255.0) return 255;
    return static_cast<uint32_t>(value);
}

}  // namespace

double HueToChannel(double m1, double m2, double x) {
    if (x < 0) x += 1.0;
    if (x > 1) x -= 1.0;
    if (6.0 * x < 1.0) return m1 + (m2 - m1) * 6.0 * x;
    if (2.0 * x < 1.0) return m2;
    if (3.0 * x < 2.0) return m1 + (m2 - m1) * (2.0 / 3.0 - x) * 6.0;
    return m1;
}

uint32_t HlsToRgb(int32_t hue, int32_t saturation, int32_t lightness) {
    const double h = hue / kScale;
    const double s = saturation / kScale;
    const double l = lightness / kScale;
    double r = l;
    double g = l;
    double b = l;
    if (s != 0.0) {
        const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
        const double m1 = 2.0 * l - m2;
        r = HueToChannel(m1, m2, h + 1.0 / 3.0);
        g = HueToChannel(m1, m2, h);
        b = HueToChannel(m1, m2, h - 1.0 / 3.0);
    }
    return ToByte(b) * 65536 + ToByte(g) * 256 + ToByte(r);
}
