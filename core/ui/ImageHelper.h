#pragma once
// Free drawing functions over the GDI+ stand-in.
#include <cstddef>
#include <cstdint>

#include "platform/sdk/GdiTypes.h"

namespace ImageHelper {

// Draws the bitmap stretched into the rectangle; 1 when drawn.
int32_t DrawHBitmap(HDC dc, HBITMAP bitmap, const RECT& rect);
// A linear gradient through count colours (Windows colour values, drawn opaque) at positions.
int32_t FillGradientRect(HDC dc, const RECT& rect, const COLORREF* colours, const float* positions, size_t count,
                         float angle);
// Draws an image file held in memory into the rectangle, grey when asked; 1 when drawn, 0 for an
// empty rectangle, no bytes, a size below 1 or bytes that are not an image.
int32_t DrawImageFromBuffer(HDC dc, const RECT& rect, const uint8_t* bytes, int32_t size, bool grey);

}  // namespace ImageHelper
