#include "core/datafile/DataFileCipher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two frames enciphered by an independent implementation of the scheme.
const uint8_t kKeyA[16] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
const std::vector<uint8_t> kCipherA = {0x04, 0x79, 0x2f, 0x4d, 0xb6, 0xff, 0xad, 0x01, 0x51, 0xee, 0x08, 0x20,
                                       0xeb, 0x1f, 0x9f, 0x8b, 0x0a, 0x66, 0x7c, 0x5a, 0x6d, 0x13, 0x26, 0x19};
const uint8_t kKeyB[16] = {'s', 'h', 'o', 'r', 't', 'k', 'e', 'y', '1', '0', ' ', ' ', ' ', ' ', ' ', ' '};
const std::vector<uint8_t> kCipherB = {0x04, 0x28, 0x2f, 0x2e, 0x2e, 0xe7, 0x16, 0x02, 0x88, 0xe3, 0x4b, 0x1c,
                                       0x66, 0x55, 0x95, 0x6b, 0xc3, 0xee, 0x8b, 0x0b, 0xda, 0x0e, 0xc0, 0x4b};

std::string Decipher(const std::vector<uint8_t>& input, const uint8_t* key, bool* ok, size_t capacity = 64) {
    std::vector<uint8_t> out(capacity + 1, 0xcc);
    size_t length = 99;
    *ok = DataFileCipher::Decipher(input.data(), input.size(), key, out.data(), capacity, &length);
    return *ok ? std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(length)) : std::string();
}

TEST(DataFileCipher, DeciphersKnownFrames) {
    bool ok = false;
    EXPECT_EQ(Decipher(kCipherA, kKeyA, &ok), "[m]\r\nk=v\r\n");
    EXPECT_TRUE(ok);
    EXPECT_EQ(Decipher(kCipherB, kKeyB, &ok), "[s]\nn=42\n");
    EXPECT_TRUE(ok);
}

TEST(DataFileCipher, RefusesBadSizesWrongKeysAndSmallOutputs) {
    bool ok = true;
    struct Case {
        const char* what;
        std::vector<uint8_t> input;
        const uint8_t* key;
        size_t capacity;
    };
    const std::vector<uint8_t> notMultiple(kCipherA.begin(), kCipherA.end() - 1);
    const std::vector<uint8_t> oneBlock(kCipherA.begin(), kCipherA.begin() + 8);
    const std::vector<uint8_t> cut(kCipherA.begin(), kCipherA.begin() + 16);
    const Case cases[] = {
        {"size not a multiple of 8", notMultiple, kKeyA, 64},
        {"below 16 bytes", oneBlock, kKeyA, 64},
        {"frame cut short", cut, kKeyA, 64},
        {"wrong key", kCipherA, kKeyB, 64},
        {"data longer than the output", kCipherA, kKeyA, 9},
    };
    for (const Case& c : cases) {
        Decipher(c.input, c.key, &ok, c.capacity);
        EXPECT_FALSE(ok) << c.what;
    }
    size_t length = 0;
    EXPECT_FALSE(DataFileCipher::Decipher(nullptr, 16, kKeyA, nullptr, 0, &length));
}

}  // namespace
