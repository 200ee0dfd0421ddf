/*
 * Turns a picture file into a pixel image held by the object, while construction and destruction
 * keep the shared live-object count.
 */
#include "platform/tessaly2/CPictureDecoder.h"

#include <vector>

#include "platform/gdi/GdiPlus.h"
#include "platform/tessaly2/ObjectCounts.h"
#include "platform/winfile/FileSystem.h"

namespace tessaly2 {

CPictureDecoder::CPictureDecoder() { detail::CountObject(1); }

CPictureDecoder::~CPictureDecoder() { detail::CountObject(-1); }

int32_t CPictureDecoder::LoadFile(const char16_t* path) {
    // Dropped before any check, so a failed load leaves an empty image and not the earlier
    // picture.
    m_image = gdi::PixelImage();
    if (!path || !path[0]) return 0;
    std::vector<uint8_t> bytes;
    if (win::ReadFileBytesLimited(path, bytes, kMaxFileBytes) != win::ReadResult::Ok) return 0;
    gdi::PixelImage image;
    if (!gdiplus::LoadImageFromBytes(bytes.data(), bytes.size(), image)) return 0;
    m_image = std::move(image);
    return 1;
}

}  // namespace tessaly2
