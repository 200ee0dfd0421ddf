#include "core/datafile/LeadingNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(LeadingNumber, StopsAtTheFirstNonDigitAndSaturatesBeyond64Bits) {
    struct Case {
        const char16_t* text;
        bool ok;
        int64_t value;
    };
    const Case cases[] = {
        {u"123", true, 123},
        {u"12ab", true, 12},
        {u"  -7_3", true, -7},
        {u"+5", true, 5},
        {u"", true, 0},
        {u"abc", true, 0},
        {u"-", true, 0},
        {u"9223372036854775807", true, INT64_MAX},
        {u"-9223372036854775808", true, INT64_MIN},
        {u"9223372036854775808", true, INT64_MAX},
        {u"-9223372036854775809", true, INT64_MIN},
        {u"123456789012345678901234567890123456789012345", true, INT64_MAX},
        {u"000000000000000000000000000000000000000000042", true, 42},  // leading zeros are no overflow
    };
    for (const Case& c : cases) {
        int64_t value = 42;
        EXPECT_EQ(LeadingNumber::Read(c.text, &value), c.ok);
        EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(LeadingNumber::Low32(u"4294967297"), 1u);  // low 32 bits of 2^32 + 1
    EXPECT_EQ(LeadingNumber::Low32(u"-1"), 0xffffffffu);
    EXPECT_EQ(LeadingNumber::Low32(u"99999999999999999999"), 0xffffffffu);  // low 32 bits of INT64_MAX
}

}  // namespace
