/*
 * Converts between little-endian image file bytes and PixelImage, and reads the first entry of an
 * icon or cursor directory. The readers clear their output, check the header fields and ranges,
 * and only then fill it in, so a refusal leaves it empty. EncodeBitmap writes the 32-bit top-down
 * form that DecodeBitmap accepts.
 */
#include "platform/gdi/ImageCodec.h"

#include <climits>


namespace gdi {
namespace {

// Assembled byte by byte, so p needs no alignment. The top byte is widened first because shifting
// it as an int could reach the sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void Put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
constexpr int32_t kMaxSide = 16384;

}  // namespace

bool DecodeBitmap(const uint8_t* bytes, size_t size, PixelImage& out) {
    out = PixelImage();
    if (!bytes || size < kFileHeader + kInfoHeader) return false;
    if (bytes[0] != 'B' || bytes[1] != 'M') return false;
    const uint32_t dataOffset = U32(bytes + 10);
    const uint32_t headerSize = U32(bytes + 14);
    // The subtraction cannot wrap, since size is already known to be at least 54.
    if (headerSize < kInfoHeader || headerSize > size - kFileHeader) return false;
    const int32_t width = static_cast<int32_t>(U32(bytes + 18));
    const int32_t rawHeight = static_cast<int32_t>(U32(bytes + 22));
    const uint16_t planes = U16(bytes + 26);
    const uint16_t bits = U16(bytes + 28);
    const uint32_t compression = U32(bytes + 30);
    if (planes != 1 || (bits != 24 && bits != 32) || (compression != 0 && compression != 3)) return false;
    // Negating this value would overflow, so it is refused before the sign is dropped.
    if (rawHeight == INT32_MIN) return false;
    const bool topDown = rawHeight < 0;
    const int32_t height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, which round up to 12 bytes. The
    // side limit keeps stride * height within 2^30.
    const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    const size_t needed = stride * static_cast<size_t>(height);
    // Comparing the offset first keeps the subtraction from wrapping. It also comes before the
    // resize, so a short file cannot cause a large allocation.
    if (dataOffset > size || size - dataOffset < needed) return false;

    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * height);
    const size_t step = bits / 8;
    for (int32_t y = 0; y < height; ++y) {
        // A positive height means the bottom row is stored first, so output row 0 reads file row
        // height - 1.
        const int32_t row = topDown ? y : height - 1 - y;
        const uint8_t* line = bytes + dataOffset + stride * static_cast<size_t>(row);
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = line + step * static_cast<size_t>(x);
            // 24-bit pixels carry no alpha and become opaque.
            const uint32_t alpha = bits == 32 ? p[3] : 0xFF;
            out.pixels[static_cast<size_t>(y) * width + x] = (alpha << 24) | (p[2] << 16) | (p[1] << 8) | p[0];
        }
    }
    return true;
}

bool ReadIconDirectory(const uint8_t* bytes, size_t size, IconDirectory& out) {
    out = IconDirectory();
    constexpr size_t kHeader = 6, kEntry = 16;
    if (!bytes || size < kHeader + kEntry) return false;
    const uint16_t reserved = U16(bytes);
    const uint16_t type = U16(bytes + 2);
    const uint16_t count = U16(bytes + 4);
    if (reserved != 0 || (type != 1 && type != 2) || count == 0) return false;
    // All entries must fit, though only the first is read. A 26-byte file has room for (26 - 6) /
    // 16 = 1.
    if ((size - kHeader) / kEntry < count) return false;
    const uint32_t imageSize = U32(bytes + kHeader + 8);
    const uint32_t imageOffset = U32(bytes + kHeader + 12);
    // The first entry's image must lie inside the file, but its contents are not examined.
    if (imageOffset > size || size - imageOffset < imageSize) return false;
    out.cursor = type == 2;
    out.count = count;
    out.width = bytes[kHeader] ? bytes[kHeader] : 256;
    out.height = bytes[kHeader + 1] ? bytes[kHeader + 1] : 256;
    return true;
}

// Four bytes per pixel need no row padding. The sizes in the header come from width and height
// while the loop writes the whole vector, so the two must agree.
std::vector<uint8_t> EncodeBitmap(const PixelImage& image) {
    std::vector<uint8_t> v;
    if (image.width <= 0 || image.height <= 0) return v;
    const size_t stride = static_cast<size_t>(image.width) * 4;
    const uint32_t dataSize = static_cast<uint32_t>(stride * image.height);
    v.push_back('B');
    v.push_back('M');
    Put32(v, static_cast<uint32_t>(kFileHeader + kInfoHeader) + dataSize);
    Put32(v, 0);
    Put32(v, static_cast<uint32_t>(kFileHeader + kInfoHeader));
    Put32(v, static_cast<uint32_t>(kInfoHeader));
    Put32(v, static_cast<uint32_t>(image.width));
    Put32(v, static_cast<uint32_t>(-image.height));   // top-down rows
    Put16(v, 1);
    Put16(v, 32);
    // Six zero fields, the first being the compression, complete the 40-byte info header.
    for (int i = 0; i < 6; ++i) Put32(v, 0);
    for (uint32_t pixel : image.pixels) {
        v.push_back(static_cast<uint8_t>(pixel));
        v.push_back(static_cast<uint8_t>(pixel >> 8));
        v.push_back(static_cast<uint8_t>(pixel >> 16));
        v.push_back(static_cast<uint8_t>(pixel >> 24));
    }
    return v;
}

}  // namespace gdi
