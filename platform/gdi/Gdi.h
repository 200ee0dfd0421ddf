#pragma once
// Stand-in of the Windows drawing objects (GDI): bitmaps that keep their pixels in memory, icons,
// cursors, fonts and memory drawing contexts. Nothing reaches a screen; every object is counted
// so that tests can check that whatever was taken went back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdk/GdiTypes.h"

namespace win {

HFONT CreateFontIndirectW(const LOGFONTW* font);   // null for a null record
HDC CreateCompatibleDC(HDC reference);
HBITMAP CreateCompatibleBitmap(HDC reference, int32_t width, int32_t height);
// Selects a bitmap or font into a context; answers what was selected before (null on failure).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
int32_t DeleteDC(HDC dc);
// Deletes a bitmap, font, brush or icon handle; 0 for an unknown handle or one still selected.
int32_t DeleteObject(HGDIOBJ object);
int32_t DestroyIcon(HICON icon);
int32_t GetDeviceCaps(HDC dc, int32_t index);   // LOGPIXELSX / LOGPIXELSY answer 96
constexpr int32_t LOGPIXELSX = 88;
constexpr int32_t LOGPIXELSY = 90;

}  // namespace win

namespace gdi {

// Pixels are 0xAARRGGBB, row by row from the top.
struct PixelImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A bitmap of its own pixels (the resource manager makes its images with it).
HBITMAP CreateBitmapFromPixels(const PixelImage& image);
HICON CreateIconHandle(int32_t width, int32_t height, bool cursor);

// Inspection for tests and the drawing functions; null or false for unknown handles.
PixelImage* BitmapPixels(HBITMAP bitmap);
bool GetFontInfo(HFONT font, LOGFONTW* out);
bool GetIconSize(HICON icon, SIZE* out);
HBITMAP SelectedBitmap(HDC dc);

struct ObjectCounts {
    size_t bitmaps = 0;
    size_t fonts = 0;
    size_t icons = 0;
    size_t cursors = 0;
    size_t dcs = 0;
    size_t brushes = 0;
};
ObjectCounts LiveObjects();
size_t LiveObjectTotal();
// Destroys everything still alive (a test's teardown after it has checked the counts).
void ResetObjects();

// Brushes, for the gradient fill's record of what it painted with.
HGDIOBJ CreateBrushHandle();

}  // namespace gdi
