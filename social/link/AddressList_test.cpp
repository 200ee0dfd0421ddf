/*
 * Checks the address texts, the removal of duplicates and the shuffle, the last with both scripted
 * and seeded random numbers.
 */
#include "social/link/AddressList.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

#include "platform/tessaly2/RandomSource.h"

namespace {

TEST(AddressListTest, TextsAreDottedInNetworkOrder) {
    EXPECT_EQ(social::Ipv4Text(0x0100007f), u"127.0.0.1");
    // Four different bytes show the order: the lowest, 0xfc, comes first as 252.
    EXPECT_EQ(social::Ipv4Text(0xfffefdfc), u"252.253.254.255");
    EXPECT_EQ(social::Ipv4Text(0), u"0.0.0.0");
}

TEST(AddressListTest, SortUniqueKeepsOneOfEachText) {
    std::vector<std::u16string> texts{u"10.0.0.2", u"10.0.0.1", u"10.0.0.2", u"10.0.0.1"};
    social::SortUnique(texts);
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"10.0.0.1", u"10.0.0.2"}));
}

TEST(AddressListTest, ShuffleDrawsAgainInTheUnevenTail) {
    // For 3 entries the even part of 0..32767 ends at 32766: 32767 is drawn again.
    tessaly2::ScriptedRandom script({32767, 1, 0});
    tessaly2::ScopedRandomSource scoped(script);
    std::vector<std::u16string> texts{u"a", u"b", u"c"};
    social::ShuffleUniformly(texts);
    // i=3: 32767 refused, 1 -> swap(c, b); i=2: 0 -> swap(texts[1], texts[0]).
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"c", u"a", u"b"}));
}

TEST(AddressListTest, ShuffleReachesEveryOrderAboutEquallyOften) {
    tessaly2::SeededRandom seeded(7);
    tessaly2::ScopedRandomSource scoped(seeded);
    std::map<std::u16string, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<std::u16string> texts{u"a", u"b", u"c"};
        social::ShuffleUniformly(texts);
        seen[texts[0] + texts[1] + texts[2]]++;
    }
    ASSERT_EQ(seen.size(), 6u);
    // Three entries have 6 orders, so 6000 runs give about 1000 each. An even shuffle has a
    // standard deviation of about 29 here, so 150 leaves ample room.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);
}

}  // namespace
