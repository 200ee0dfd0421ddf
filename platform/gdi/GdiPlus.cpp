/*
 * Draws in software on the pixels of the bitmap selected in a context, and measures text with
 * fixed character sizes. Both drawing functions find their pixels through Target, log the call
 * with gdi::RecordDrawn, then loop over the part of the rectangle inside the bitmap. DrawImage
 * passes each source pixel through an optional ApplyMatrix and then Blend, while
 * FillLinearGradient overwrites pixels outright. Locking happens inside the gdi calls, one at a
 * time.
 */
#include "platform/gdi/GdiPlus.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/ImageCodec.h"

namespace gdiplus {
namespace {

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// The constant fifth input makes row 4 an offset: 0.2 in m[4][0] raises red 128 by 51 to 179.
// Results are clamped before conversion, so no channel spills into its neighbour. An all-zero
// matrix yields a transparent pixel, which Blend then leaves undrawn.
uint32_t ApplyMatrix(uint32_t pixel, const ColorMatrix& cm) {
    const float in[5] = {Channel(pixel, 16) / 255.0f, Channel(pixel, 8) / 255.0f, Channel(pixel, 0) / 255.0f,
                         Channel(pixel, 24) / 255.0f, 1.0f};
    float out[4];
    for (int j = 0; j < 4; ++j) {
        float sum = 0;
        for (int i = 0; i < 5; ++i) sum += in[i] * cm.m[i][j];
        out[j] = std::clamp(sum, 0.0f, 1.0f);
    }
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(v * 255.0f)); };
    return (byte(out[3]) << 24) | (byte(out[0]) << 16) | (byte(out[1]) << 8) | byte(out[2]);
}

// Colours are not premultiplied. The 127 rounds the division to nearest: 0x80FF0000 over opaque
// black gives red (255 * 128 + 127) / 255 = 128 and alpha 255.
uint32_t Blend(uint32_t src, uint32_t dst) {
    const uint32_t a = Channel(src, 24);
    if (a == 0xFF) return src;
    if (a == 0) return dst;
    auto mix = [&](int shift) { return (Channel(src, shift) * a + Channel(dst, shift) * (255 - a) + 127) / 255; };
    const uint32_t outA = a + Channel(dst, 24) * (255 - a) / 255;
    return (outA << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
}

// Null when the context is unknown or has no bitmap selected, because a null handle finds no
// entry.
gdi::PixelImage* Target(HDC dc) { return gdi::BitmapPixels(gdi::SelectedBitmap(dc)); }

}  // namespace

bool LoadImageFromBytes(const uint8_t* bytes, size_t size, gdi::PixelImage& out) {
    return gdi::DecodeBitmap(bytes, size, out);
}

bool DrawImage(HDC dc, const gdi::PixelImage& image, const RECT& dest, const ColorMatrix* matrix) {
    if (Target(dc) && !IsRectEmpty(dest)) {
        gdi::Drawn drawn;
        drawn.kind = gdi::Drawn::Kind::Image;
        // The record keeps the rectangle as asked for, before clipping.
        drawn.rect = dest;
        gdi::RecordDrawn(dc, drawn);
    }
    gdi::PixelImage* target = Target(dc);
    if (!target || IsRectEmpty(dest) || image.width <= 0 || image.height <= 0) return false;
    const int64_t w = RectWidth(dest), h = RectHeight(dest);
    const int32_t x0 = std::max(dest.left, 0), y0 = std::max(dest.top, 0);
    const int32_t x1 = std::min(dest.right, target->width), y1 = std::min(dest.bottom, target->height);
    for (int32_t y = y0; y < y1; ++y) {
        // Offsets are measured from the unclipped edge, so a picture partly outside the bitmap is
        // cut rather than shifted. The 64-bit product avoids overflow. Since the offset stays
        // below the size, the index stays inside the image: 2 source pixels over 5 columns give 0,
        // 0, 0, 1, 1.
        const int32_t sy = static_cast<int32_t>((y - dest.top) * int64_t{image.height} / h);
        for (int32_t x = x0; x < x1; ++x) {
            const int32_t sx = static_cast<int32_t>((x - dest.left) * int64_t{image.width} / w);
            uint32_t pixel = image.At(sx, sy);
            if (matrix) pixel = ApplyMatrix(pixel, *matrix);
            uint32_t& out = target->pixels[static_cast<size_t>(y) * target->width + x];
            out = Blend(pixel, out);
        }
    }
    return true;
}

bool FillLinearGradient(HDC dc, const RECT& rect, const uint32_t* colours, const float* positions, size_t count,
                        float angle) {
    gdi::PixelImage* target = Target(dc);
    if (!target || IsRectEmpty(rect) || !colours || !positions || count < 2) return false;
    gdi::Drawn drawn;
    drawn.kind = gdi::Drawn::Kind::Gradient;
    drawn.rect = rect;
    drawn.colour = colours[0];
    drawn.fill = colours[count - 1];
    drawn.angle = angle;
    gdi::RecordDrawn(dc, drawn);
    const double radians = angle * 3.14159265358979323846 / 180.0;
    const double dx = std::cos(radians), dy = std::sin(radians);
    // Projection of the rectangle's corners on the direction gives the 0..1 range.
    double lo = 0, hi = 0;
    const double cw = RectWidth(rect), ch = RectHeight(rect);
    for (double cx : {0.0, cw})
        for (double cy : {0.0, ch}) {
            // The corner at the origin projects to 0, hence the starting values. At 180 degrees a
            // 100-wide rectangle gives lo = -100 and hi = 0, so the gradient runs from right to
            // left.
            const double p = cx * dx + cy * dy;
            lo = std::min(lo, p);
            hi = std::max(hi, p);
        }
    const double span = hi > lo ? hi - lo : 1;
    const int32_t x0 = std::max(rect.left, 0), y0 = std::max(rect.top, 0);
    const int32_t x1 = std::min(rect.right, target->width), y1 = std::min(rect.bottom, target->height);
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) {
            // Half a pixel is added to sample at pixel centres.
            const double t = ((x - rect.left + 0.5) * dx + (y - rect.top + 0.5) * dy - lo) / span;
            // Finds the segment holding t, so positions must ascend. Stopping at k + 2 < count
            // keeps k + 1 a valid index. With positions 0, 0.5, 1 and t = 0.75, k is 1 and f is
            // 0.5.
            size_t k = 0;
            while (k + 2 < count && t > positions[k + 1]) ++k;
            const double a = positions[k], b = positions[k + 1];
            // Two equal positions would divide by zero, so f becomes 0 there. The clamp extends
            // the end colours past the first and last positions.
            const double f = b > a ? std::clamp((t - a) / (b - a), 0.0, 1.0) : 0.0;
            auto lerp = [&](int shift) {
                return static_cast<uint32_t>(
                    std::lround(Channel(colours[k], shift) * (1 - f) + Channel(colours[k + 1], shift) * f));
            };
            target->pixels[static_cast<size_t>(y) * target->width + x] =
                (lerp(24) << 24) | (lerp(16) << 16) | (lerp(8) << 8) | lerp(0);
        }
    return true;
}

// Counts UTF-16 units, line feeds included, and stops at 0x10000 so that the product fits in 32
// bits.
int32_t MeasureStringWidth(const char16_t* text, HFONT) {
    if (!text) return 0;
    size_t length = 0;
    while (text[length] && length < 0x10000) ++length;
    return static_cast<int32_t>(length) * kMeasuredCharacterWidth;
}

MeasuredBox MeasureString(const char16_t* text, HFONT, const RECT& layout) {
    MeasuredBox box{layout.left, layout.top, 0, 0};
    const int32_t layoutWidth = layout.right - layout.left;
    if (!text || !text[0] || layoutWidth <= 0) return box;
    const int32_t perLine = std::max<int32_t>(1, layoutWidth / kMeasuredCharacterWidth);
    int32_t lines = 1, column = 0, widest = 0;
    for (size_t i = 0; text[i] && i < 0x10000; ++i) {
        if (text[i] == u'\n') {
            ++lines;
            column = 0;
            continue;
        }
        // Breaks only when another character arrives, so an exactly full line adds no empty one. A
        // layout 20 wide holds 3 characters, and seven letters make 3 lines: a box of 18 by 36.
        if (column == perLine) {
            ++lines;
            column = 0;
        }
        ++column;
        widest = std::max(widest, column);
    }
    box.width = widest * kMeasuredCharacterWidth;
    box.height = lines * kMeasuredLineHeight;
    return box;
}

}  // namespace gdiplus
