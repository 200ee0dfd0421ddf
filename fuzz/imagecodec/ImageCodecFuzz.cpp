// Input: the bytes of a file, read both as a bitmap and as an icon directory. libFuzzer hands an
// exact-size block, so any read past its end is caught. A bitmap that is read has the size its
// header states and one pixel per position, and written back out it reads to the same pixels; an
// icon directory that is read has room for every entry it counts. A refused file leaves the
// output empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gdi/ImageCodec.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

int32_t I32(const uint8_t* p) {
    return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

void CheckBitmap(const uint8_t* data, size_t size) {
    gdi::PixelImage image;
    image.width = 7;
    image.pixels.assign(3, 1);
    if (!gdi::DecodeBitmap(data, size, image)) {
        Check(image.width == 0 && image.height == 0 && image.pixels.empty());
        return;
    }
    Check(size >= 54);
    const int32_t width = I32(data + 18);
    const int32_t height = I32(data + 22);
    Check(image.width == width && image.width > 0);
    Check(image.height == (height < 0 ? -static_cast<int64_t>(height) : height) && image.height > 0);
    Check(image.pixels.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    const std::vector<uint8_t> again = gdi::EncodeBitmap(image);
    gdi::PixelImage reread;
    Check(gdi::DecodeBitmap(again.data(), again.size(), reread));
    Check(reread.width == image.width && reread.height == image.height && reread.pixels == image.pixels);
}

void CheckIconDirectory(const uint8_t* data, size_t size) {
    gdi::IconDirectory directory;
    directory.count = 9;
    directory.width = 3;
    if (!gdi::ReadIconDirectory(data, size, directory)) {
        Check(!directory.cursor && directory.count == 0 && directory.width == 0 && directory.height == 0);
        return;
    }
    Check(directory.count > 0 && 6 + static_cast<size_t>(directory.count) * 16 <= size);
    Check(directory.width >= 1 && directory.width <= 256 && directory.height >= 1 && directory.height <= 256);
    Check(directory.cursor == (data[2] == 2));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckBitmap(data, size);
    CheckIconDirectory(data, size);
    return 0;
}
