/*
 * Checks the readers at the exact lengths where an answer becomes complete, and the byte order of
 * the record built for listeners.
 */
#include "social/unlockbean/LockedCurrencyWire.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(LockedCurrencyWire, AnswersAreReadOnlyWhenTheirFieldsFit) {
    std::vector<uint8_t> bytes(40);
    // Byte i holds i + 1, so each value shows where it was read: k5 from bytes 0 and 1 is 0x0201,
    // and value from byte 16 is 0x14131211.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i + 1);
    struct Case {
        size_t length;
        bool query;
        bool read;
    };
    // Each kind is tried one byte short, at its exact size and beyond it: 35, 36 and 40 for the
    // query, 27, 28 and 36 for the unlock.
    const Case cases[] = {
        {0, true, false},  {35, true, false},  {36, true, true},  {40, true, true},
        {0, false, false}, {27, false, false}, {28, false, true}, {36, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.query ? "query " : "unlock ") << c.length);
        LockAnswer answer;
        // A marker that shows whether a failed read wrote to the answer.
        answer.k5 = 0xABCD;
        const bool read = c.query ? ReadLockInfoAnswer(bytes.data(), c.length, &answer)
                                  : ReadUnlockAnswer(bytes.data(), c.length, &answer);
        EXPECT_EQ(read, c.read);
        if (!read) {
            EXPECT_EQ(answer.k5, 0xABCD) << "untouched";
            continue;
        }
        EXPECT_EQ(answer.k5, 0x0201);
        EXPECT_EQ(answer.k6, 0x0403);
        EXPECT_EQ(answer.value, 0x14131211u);
        EXPECT_EQ(answer.result, 0x1a19);
        EXPECT_EQ(answer.k2, 0x1c1b);
        EXPECT_EQ(answer.values[0], c.query ? 0x1e1d : 0);
        EXPECT_EQ(answer.values[3], c.query ? 0x2423 : 0);
    }
    LockAnswer answer;
    EXPECT_FALSE(ReadLockInfoAnswer(nullptr, 36, &answer));
    EXPECT_FALSE(ReadUnlockAnswer(nullptr, 28, &answer));
}

TEST(LockedCurrencyWire, LockInfoCarriesTheAnswerInItsOwnOrder) {
    LockAnswer answer;
    answer.result = 1;
    answer.k5 = 2;
    answer.k6 = 3;
    answer.k2 = 4;
    answer.values[0] = 5;
    answer.values[3] = 8;
    answer.value = 0x01020304;
    const LockInfo info = MakeLockInfo(answer);
    // Result comes first and value last, low bytes first; the two values not set stay zero.
    const std::vector<uint8_t> expected = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0, 0, 0, 0, 8, 0, 4, 3, 2, 1};
    EXPECT_EQ(std::vector<uint8_t>(info.bytes.begin(), info.bytes.end()), expected);
}

}  // namespace
