#pragma once
// Readers of the image files the hall ships: uncompressed Windows bitmaps (24 or 32 bits per
// pixel) and the directory of icon and cursor files. Every size and offset is checked against
// the bytes before it is used; a bad file answers false and leaves the output empty.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace gdi {

bool DecodeBitmap(const uint8_t* bytes, size_t size, PixelImage& out);

struct IconDirectory {
    bool cursor = false;
    uint16_t count = 0;
    int32_t width = 0;    // of the first entry (a stored 0 means 256)
    int32_t height = 0;
};
bool ReadIconDirectory(const uint8_t* bytes, size_t size, IconDirectory& out);

// A bitmap file of an image, for tests and sample folders.
std::vector<uint8_t> EncodeBitmap(const PixelImage& image);

}  // namespace gdi
