#pragma once
// Stand-in of the GDI+ drawing the module uses: images drawn scaled into the bitmap selected in
// a memory context, optionally through a 5 x 5 colour matrix, and linear gradient fills.
#include <cstddef>
#include <cstdint>

#include "platform/gdi/Gdi.h"

namespace gdiplus {

// Applied to the row vector (R, G, B, A, 1) with components from 0 to 1: out[j] = sum in[i] * m[i][j].
struct ColorMatrix {
    float m[5][5] = {};
};

// An image from the bytes of an image file (a copy is decoded; the bytes stay the caller's).
bool LoadImageFromBytes(const uint8_t* bytes, size_t size, gdi::PixelImage& out);

// Draws the image stretched into dest of the context's selected bitmap (nearest pixel, source
// over destination, clipped to the bitmap). False without a context bitmap or for an empty dest.
bool DrawImage(HDC dc, const gdi::PixelImage& image, const RECT& dest, const ColorMatrix* matrix);

// Fills rect with a linear gradient along angle (degrees, 0 = left to right) through count
// colours (0xAARRGGBB) at positions from 0 to 1.
bool FillLinearGradient(HDC dc, const RECT& rect, const uint32_t* colours, const float* positions, size_t count,
                        float angle);

// The width in pixels of a line of text in a font, as MeasureString gives it: the stand-in gives
// every character the same width, so layouts are the same on every machine. 0 for no text.
constexpr int32_t kMeasuredCharacterWidth = 6;
int32_t MeasureStringWidth(const char16_t* text, HFONT font);

// The bounding box of a text laid out in a rectangle, as MeasureString gives it without a string
// format: kMeasuredCharacterWidth per character, kMeasuredLineHeight per line (the 9-point face),
// lines broken where the next character would pass the layout's width (at least one character a
// line) and at line feeds. The box starts at the layout's top-left corner; its width is the widest
// line's. An empty text or layout gives an empty box there.
constexpr int32_t kMeasuredLineHeight = 12;
struct MeasuredBox {
    int32_t x = 0, y = 0, width = 0, height = 0;
};
MeasuredBox MeasureString(const char16_t* text, HFONT font, const RECT& layout);

}  // namespace gdiplus
