#include "core/ui/ImageHelper.h"

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlus.h"

namespace ImageHelper {

int32_t DrawHBitmap(HDC dc, HBITMAP bitmap, const RECT& rect) {
    const gdi::PixelImage* image = gdi::BitmapPixels(bitmap);
    if (!image) return 0;
    const gdi::PixelImage copy = *image;   // the source may be the target's own bitmap
    return gdiplus::DrawImage(dc, copy, rect, nullptr) ? 1 : 0;
}

int32_t FillGradientRect(HDC dc, const RECT& rect, const COLORREF* colours, const float* positions, size_t count,
                         float angle) {
    if (!colours || !positions || count < 2) return 0;
    std::vector<uint32_t> argb(count);
    for (size_t i = 0; i < count; ++i)
        argb[i] = 0xFF000000u | (GetRValue(colours[i]) << 16) | (GetGValue(colours[i]) << 8) | GetBValue(colours[i]);
    return gdiplus::FillLinearGradient(dc, rect, argb.data(), positions, count, angle) ? 1 : 0;
}

int32_t DrawImageFromBuffer(HDC dc, const RECT& rect, const uint8_t* bytes, int32_t size, bool grey) {
    if (IsRectEmpty(rect) || !bytes || size < 1) return 0;
    // The image is read from its own copy of the bytes, as from a stream on movable memory.
    const std::vector<uint8_t> copy(bytes, bytes + size);
    gdi::PixelImage image;
    if (!gdiplus::LoadImageFromBytes(copy.data(), copy.size(), image)) return 0;
    if (!grey) return gdiplus::DrawImage(dc, image, rect, nullptr) ? 1 : 0;
    gdiplus::ColorMatrix matrix;
    const float weights[3] = {0.3f, 0.59f, 0.11f};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) matrix.m[row][column] = weights[row];
    matrix.m[3][3] = 1.0f;
    matrix.m[4][4] = 1.0f;
    return gdiplus::DrawImage(dc, image, rect, &matrix) ? 1 : 0;
}

}  // namespace ImageHelper
