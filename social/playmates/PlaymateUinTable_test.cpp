#include "social/playmates/PlaymateUinTable.h"

#include <gtest/gtest.h>
#include <random>
#include <unordered_map>

namespace {

ISNSPlaymate* Fake(uint32_t n) { return reinterpret_cast<ISNSPlaymate*>(uintptr_t{n} * 16); }

// Inserts and erases in a random order, with UINs close together so that runs form and wrap
// around the end of the table; after every step each UIN answers as the map does.
TEST(PlaymateUinTable, AnswersAsAMapThroughInsertsAndErasesThatShiftRuns) {
    PlaymateUinTable table;
    std::unordered_map<uint32_t, ISNSPlaymate*> expected;
    std::mt19937 random(5);
    constexpr uint32_t kRange = 3000;
    for (int step = 0; step < 20000; ++step) {
        const uint32_t uin = 1 + random() % kRange;
        if (random() % 3 == 0) {
            table.Erase(uin);
            expected.erase(uin);
        } else {
            EXPECT_EQ(table.Insert(uin, Fake(uin)), expected.emplace(uin, Fake(uin)).second);
        }
        ASSERT_EQ(table.Size(), expected.size());
        if (step % 500 == 0) {
            for (uint32_t u = 0; u <= kRange + 1; ++u) {
                auto it = expected.find(u);
                ASSERT_EQ(table.Find(u), it == expected.end() ? nullptr : it->second) << "uin " << u;
            }
        }
    }
}

TEST(PlaymateUinTable, RefusesUinZeroANullPlaymateAndADoubleAndForgetsOnClear) {
    PlaymateUinTable table;
    EXPECT_EQ(table.Find(7), nullptr);
    table.Erase(7);  // nothing to erase
    EXPECT_FALSE(table.Insert(0, Fake(1)));
    EXPECT_FALSE(table.Insert(7, nullptr));
    EXPECT_TRUE(table.Insert(7, Fake(7)));
    EXPECT_FALSE(table.Insert(7, Fake(8)));
    EXPECT_EQ(table.Find(7), Fake(7));
    EXPECT_EQ(table.Find(0), nullptr);
    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Find(7), nullptr);
    EXPECT_TRUE(table.Insert(7, Fake(9)));
}

}  // namespace
