#include "social/tempchat/TempChatWire.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

template <class T>
void Put(std::vector<uint8_t>& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

TEST(TempChatWireTest, AnswersShorterThanTheirFixedPartAreRefused) {
    const std::vector<uint8_t> bytes(2134, 0);
    EXPECT_FALSE(tempchat::ReadSignatureAnswer(bytes.data(), 2133));
    EXPECT_TRUE(tempchat::ReadSignatureAnswer(bytes.data(), 2134));
    EXPECT_FALSE(tempchat::ReadSignatureAnswer(nullptr, 2134));
    EXPECT_FALSE(tempchat::ReadSetLimitAnswer(bytes.data(), 13));
    EXPECT_TRUE(tempchat::ReadSetLimitAnswer(bytes.data(), 14));
    EXPECT_FALSE(tempchat::ReadQueryLimitAnswer(bytes.data(), 15));
    EXPECT_TRUE(tempchat::ReadQueryLimitAnswer(bytes.data(), 16));
}

TEST(TempChatWireTest, SignatureMustEndWithinItsFieldAndTheErrorTextWithinTheAnswer) {
    std::vector<uint8_t> bytes(2134 + 4, 0);
    // The last unit of the field is a terminator: the longest signature that ends in time.
    for (size_t i = 0; i < tempchat::kSignatureUnits - 1; ++i) Put<char16_t>(bytes, 28 + i * 2, u'S');
    Put<uint16_t>(bytes, 2132, 0xffff);  // declares far more than is there
    Put<char16_t>(bytes, 2134, u'a');
    Put<char16_t>(bytes, 2136, u'b');
    auto answer = tempchat::ReadSignatureAnswer(bytes.data(), bytes.size());
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->signedOk);
    EXPECT_EQ(answer->signature.size(), tempchat::kSignatureUnits - 1);
    EXPECT_EQ(answer->errorText, u"ab");

    Put<char16_t>(bytes, 28 + (tempchat::kSignatureUnits - 1) * 2, u'S');
    answer = tempchat::ReadSignatureAnswer(bytes.data(), bytes.size());
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->signedOk);
    EXPECT_TRUE(answer->signature.empty());
    // The bytes of the text run on, but the last one cut in half is no character.
    EXPECT_EQ(tempchat::ReadSignatureAnswer(bytes.data(), bytes.size() - 1)->errorText, u"a");
}

}  // namespace
