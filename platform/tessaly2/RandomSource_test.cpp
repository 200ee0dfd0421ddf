/*
 * Checks the seeded generator against a known sequence and range, and the scripted one for
 * cycling, clamping and scoped installation.
 */
#include <gtest/gtest.h>

#include "platform/tessaly2/RandomSource.h"

namespace {

TEST(RandomSourceTest, SeededSourceRepeatsTheRuntimeSequence) {
    tessaly2::SeededRandom seeded(1);
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169};
    for (int32_t value : expected) EXPECT_EQ(seeded.Next(), value);

    // The largest seed makes the state wrap at once; no result may turn negative or pass 32767.
    tessaly2::SeededRandom wide(0xFFFFFFFFu);
    for (int i = 0; i < 1000; ++i) {
        const int32_t v = wide.Next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, tessaly2::kRandomMax);
    }
}

TEST(RandomSourceTest, ScriptedSourceCyclesClampsAndIsInstalledForAScope) {
    tessaly2::ScriptedRandom scripted({5, -3, 40000});
    {
        // The fourth call below starts the script over, after -3 was raised to 0 and 40000 cut to
        // 32767.
        tessaly2::ScopedRandomSource scope(scripted);
        EXPECT_EQ(tessaly2::Random(), 5);
        EXPECT_EQ(tessaly2::Random(), 0);
        EXPECT_EQ(tessaly2::Random(), 32767);
        EXPECT_EQ(tessaly2::Random(), 5);
    }
    EXPECT_NE(&tessaly2::GetRandomSource(), &scripted);
    EXPECT_EQ(tessaly2::ScriptedRandom({}).Next(), 0);
}

}  // namespace
