#include "profilepanels/setting/HlsColor.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

TEST(HlsToRgb, GivesTheHallsColourValues) {
    const struct {
        int32_t h, s, l;
        uint32_t colour;  // 0x00BBGGRR
    } cases[] = {
        {0, 0, 120, 0x7F7F7F},      // grey: 0.5 x 255 truncated
        {160, 240, 120, 0xFF0000},  // blue; green sits on 3x = 2 and takes m1
        {0, 0, 0, 0x000000},
        {0, 0, 240, 0xFFFFFF},
        {0, 240, 120, 0x0000FF},  // blue's x is -1/3 + 1, on 3x = 2 again
        {80, 240, 120, 0x00FF00},
        // The falling ramp at x = 1/2 (2x = 1) is (2/3 - x) x 6 = 0.999..., so 254, not 255.
        {40, 240, 120, 0x00FFFE},
        {120, 240, 120, 0xFFFE00},
        {200, 240, 120, 0xFE00FF},
        {20, 240, 120, 0x007FFF},
        {140, 160, 120, 0xD47F2A},  // a hall blue skin
        {60, 120, 60, 0x1F5F3F},    // dark: m2 = l x (1 + s)
        {60, 120, 180, 0x9FDFBF},   // light: m2 = l + s - l x s
    };
    for (const auto& c : cases) EXPECT_EQ(HlsToRgb(c.h, c.s, c.l), c.colour) << c.h << "," << c.s << "," << c.l;
}

TEST(HlsToRgb, ValuesOffTheScaleGiveChannelsWithinAByte) {
    EXPECT_EQ(HlsToRgb(-1, -1, -1), 0x000000u);  // what an unfilled service leaves
    EXPECT_EQ(HlsToRgb(0, 0, 480), 0xFFFFFFu);
    EXPECT_EQ(HlsToRgb(0, 0, -240), 0x000000u);
    EXPECT_EQ(HlsToRgb(1000, 1000, 1000), 0xFFFFFFu);
}

TEST(HueToChannel, BoundariesTakeTheBranchTheirOrderGives) {
    constexpr double m1 = 0.25;
    constexpr double m2 = 0.75;
    const struct {
        const char* what;
        double x;
        double expected;
    } cases[] = {
        {"x = 0: the rising ramp at its foot", 0.0, m1},
        {"x = 1 stays 1 and falls through to m1", 1.0, m1},
        {"6x = 1 is past the rising ramp", 1.0 / 6.0, m2},
        {"2x = 1 is on the falling ramp", 0.5, m1 + (m2 - m1) * (2.0 / 3.0 - 0.5) * 6.0},
        {"3x = 2 is past the falling ramp", 2.0 / 3.0, m1},
        {"negative after h - 1/3 wraps once", -1.0 / 3.0, m1},
        {"above 1 wraps once", 1.25, m2},
        {"below 0 wraps once", -0.5, m1 + (m2 - m1) * (2.0 / 3.0 - 0.5) * 6.0},
        {"inside the rising ramp", 0.125, m1 + (m2 - m1) * 6.0 * 0.125},
    };
    for (const auto& c : cases) EXPECT_EQ(HueToChannel(m1, m2, c.x), c.expected) << c.what;
    // The falling ramp at 2x = 1 with m1 = 0 and m2 = 1 is not quite 1.
    EXPECT_LT(HueToChannel(0.0, 1.0, 0.5), 1.0);
}

}  // namespace
