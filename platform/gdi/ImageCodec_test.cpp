/*
 * Checks the codec by encoding small images, altering known byte offsets and decoding again. The
 * good file comes first in each test, so a later refusal can be put down to the one change made.
 */
#include "platform/gdi/ImageCodec.h"

#include <gtest/gtest.h>

#include <functional>

namespace gdi {
namespace {

// Each pixel gets a different colour, so swapped rows or columns show up in a comparison. The
// images used here are small enough that the product stays below the alpha byte.
PixelImage Image(int32_t w, int32_t h) {
    PixelImage image;
    image.width = w;
    image.height = h;
    for (int32_t i = 0; i < w * h; ++i) image.pixels.push_back(0xFF000000u | static_cast<uint32_t>(i * 0x010203));
    return image;
}

// Overwrites four bytes in place at a header offset, so the file's length does not change.
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

TEST(ImageCodecTest, BitmapRoundTripsTopDownAndBottomUp) {
    const PixelImage image = Image(3, 2);
    std::vector<uint8_t> file = EncodeBitmap(image);
    PixelImage decoded;
    ASSERT_TRUE(DecodeBitmap(file.data(), file.size(), decoded));
    EXPECT_EQ(decoded.pixels, image.pixels);
    // The same rows stored bottom-up.
    Put32(file, 22, 2);
    std::vector<uint8_t> flipped = file;
    // Three 32-bit pixels make a 12-byte row, and pixels begin after 14 + 40 header bytes. The
    // height at offset 22 is now positive, so swapping the two rows should decode to the same
    // image.
    const size_t stride = 12, data = 54;
    for (size_t b = 0; b < stride; ++b) std::swap(flipped[data + b], flipped[data + stride + b]);
    ASSERT_TRUE(DecodeBitmap(flipped.data(), flipped.size(), decoded));
    EXPECT_EQ(decoded.pixels, image.pixels);
}

TEST(ImageCodecTest, BadBitmapsAreRefusedWithoutReadingPastTheEnd) {
    const std::vector<uint8_t> good = EncodeBitmap(Image(4, 4));
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    // Each entry breaks one thing in a valid 118-byte file. Cutting the last byte, for instance,
    // leaves 63 bytes of pixels where 64 are needed.
    const Case cases[] = {
        {"cut in the pixels", [](std::vector<uint8_t>& v) { v.resize(v.size() - 1); }},
        {"cut in the header", [](std::vector<uint8_t>& v) { v.resize(30); }},
        {"no signature", [](std::vector<uint8_t>& v) { v[0] = 'X'; }},
        {"pixel offset past the end", [](std::vector<uint8_t>& v) { Put32(v, 10, 0xFFFFFFF0u); }},
        {"huge width", [](std::vector<uint8_t>& v) { Put32(v, 18, 0x7FFFFFFF); }},
        {"zero height", [](std::vector<uint8_t>& v) { Put32(v, 22, 0); }},
        {"most negative height", [](std::vector<uint8_t>& v) { Put32(v, 22, 0x80000000u); }},
        {"8 bits per pixel", [](std::vector<uint8_t>& v) { v[28] = 8; }},
        {"compressed", [](std::vector<uint8_t>& v) { Put32(v, 30, 1); }},
        {"header size past the end", [](std::vector<uint8_t>& v) { Put32(v, 14, 0xFFFFFF00u); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one change from hiding the next.
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        PixelImage out;
        EXPECT_FALSE(DecodeBitmap(bytes.data(), bytes.size(), out)) << c.what;
        EXPECT_TRUE(out.pixels.empty()) << c.what;
    }
    PixelImage out;
    // The null check must come before any read, as the stated size alone would pass.
    EXPECT_FALSE(DecodeBitmap(nullptr, 100, out));
}

TEST(ImageCodecTest, IconDirectoryIsCheckedAgainstTheBytes) {
    // A 6-byte header, one 16-byte entry and 4 bytes of image at offset 22, 26 bytes in all: the
    // image ends exactly at the end of the file, so the check must allow that.
    std::vector<uint8_t> icon = {0, 0, 1, 0, 1, 0, 0, 48, 0, 0, 1, 0, 32, 0, 4, 0, 0, 0, 22, 0, 0, 0, 1, 2, 3, 4};
    IconDirectory directory;
    ASSERT_TRUE(ReadIconDirectory(icon.data(), icon.size(), directory));
    EXPECT_EQ(directory.width, 256);   // a stored 0 means 256
    EXPECT_EQ(directory.height, 48);
    EXPECT_FALSE(directory.cursor);

    std::vector<uint8_t> bad = icon;
    bad[4] = 9;   // nine entries in a file with room for one
    EXPECT_FALSE(ReadIconDirectory(bad.data(), bad.size(), directory));
    bad = icon;
    bad[2] = 3;   // neither icon nor cursor
    EXPECT_FALSE(ReadIconDirectory(bad.data(), bad.size(), directory));
    bad = icon;
    bad[14] = 200;   // image larger than the file
    EXPECT_FALSE(ReadIconDirectory(bad.data(), bad.size(), directory));
    // Ten bytes hold the header but not a whole entry.
    EXPECT_FALSE(ReadIconDirectory(icon.data(), 10, directory));
}

}  // namespace
}  // namespace gdi
