#include "ownplayer/directory/CUnifyEntranceReserveStringParser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/tessaly2/RandomSource.h"

namespace {

TEST(CUnifyEntranceReserveStringParser, TakesTheLastBackupServerField) {
    CUnifyEntranceReserveStringParser parser;
    ASSERT_TRUE(parser.Initialize());
    EXPECT_EQ(parser.SplitReserveString(nullptr), nullptr);
    EXPECT_EQ(parser.SplitReserveString(u"a$b"), nullptr);
    const char16_t* text = parser.SplitReserveString(u"BAKSVR=1_2$x$baksvr=3_4;5_6");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text), u"3_4;5_6");
    EXPECT_EQ(parser.SplitReserveString(std::u16string(520, u'a').c_str()), nullptr);  // too long
}

TEST(CUnifyEntranceReserveStringParser, PicksOneOfTheServersAtRandom) {
    CUnifyEntranceReserveStringParser parser;
    EXPECT_EQ(parser.PickRandomServer(), 0u);  // no items
    // Handing the parser's own answer on works: the list is copied before the buffer is emptied.
    parser.SetServerList(parser.SplitReserveString(u"baksvr=3_4;65541_6;7;1234567890123_1234567890123"));

    tessaly2::ScriptedRandom random({0, 1, 2, 3, 4});
    tessaly2::ScopedRandomSource scope(random);
    EXPECT_EQ(parser.PickRandomServer(), 3u | (4u << 16));
    EXPECT_EQ(parser.PickRandomServer(), 5u | (6u << 16));  // each number kept to 16 bits
    EXPECT_EQ(parser.PickRandomServer(), 0u);               // one part only
    EXPECT_EQ(parser.PickRandomServer(), 0u);               // 25 characters or more
    EXPECT_EQ(parser.PickRandomServer(), 3u | (4u << 16));  // 4 modulo 4 items
    int32_t found = 1;
    parser.HasField(3, &found);
    EXPECT_EQ(found, 0);
}

}  // namespace
