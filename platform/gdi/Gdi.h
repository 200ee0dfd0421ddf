#pragma once
// Stand-in of the Windows drawing objects (GDI): bitmaps that keep their pixels in memory, icons,
// cursors, fonts and memory drawing contexts. Nothing reaches a screen; every object is counted
// so that tests can check that whatever was taken went back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/GdiTypes.h"

namespace win {

HFONT CreateFontIndirectW(const LOGFONTW* font);  // null for a null record
HDC CreateCompatibleDC(HDC reference);
HBITMAP CreateCompatibleBitmap(HDC reference, int32_t width, int32_t height);
// Selects a bitmap or font into a context; answers what was selected before (null on failure).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
int32_t DeleteDC(HDC dc);
// Deletes a bitmap, font, brush or icon handle; 0 for an unknown handle or one still selected.
int32_t DeleteObject(HGDIOBJ object);
int32_t DestroyIcon(HICON icon);
int32_t GetDeviceCaps(HDC dc, int32_t index);  // LOGPIXELSX / LOGPIXELSY answer 96
constexpr int32_t LOGPIXELSX = 88;
constexpr int32_t LOGPIXELSY = 90;

// Pens and solid brushes (deleted with DeleteObject), and what is drawn with them: each drawing
// is recorded on its context (gdi::TakeDrawn) and touches no pixels.
constexpr int32_t PS_SOLID = 0;
HGDIOBJ CreatePen(int32_t style, int32_t width, COLORREF colour);
HGDIOBJ CreateSolidBrush(COLORREF colour);
// With the selected pen and brush (black and white on a fresh context).
int32_t Rectangle(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
// Recorded as its rectangle: the corners' size is not kept.
int32_t RoundRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, int32_t height);
constexpr COLORREF kInvalidColour = 0xFFFFFFFF;
COLORREF SetTextColor(HDC dc, COLORREF colour);  // answers the colour before
// Text in the rectangle, in the text colour and selected font; count -1: up to the terminator.
constexpr uint32_t DT_LEFT = 0x0, DT_VCENTER = 0x4, DT_SINGLELINE = 0x20, DT_END_ELLIPSIS = 0x8000;
int32_t DrawTextW(HDC dc, const char16_t* text, int32_t count, RECT* rect, uint32_t format);
// An icon at (x, y); a width or height of 0 takes the icon's own.
int32_t DrawIconEx(HDC dc, int32_t x, int32_t y, HICON icon, int32_t width, int32_t height);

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

// One drawing on a context, as recorded: a rectangle (pen colour, fill), a text (colour, text,
// format, bold), an icon, an image or a gradient (first and last colour, 0xAARRGGBB; angle).
struct Drawn {
    enum class Kind { Rectangle, Text, Icon, Image, Gradient };
    Kind kind = Kind::Rectangle;
    RECT rect;
    uint32_t colour = 0;
    uint32_t fill = 0;
    std::u16string text;
    uint32_t format = 0;
    bool bold = false;
    float angle = 0;
};
void RecordDrawn(HDC dc, const Drawn& drawn);
// What was drawn on the context since the last call, in order.
std::vector<Drawn> TakeDrawn(HDC dc);

struct ObjectCounts {
    size_t bitmaps = 0;
    size_t fonts = 0;
    size_t icons = 0;
    size_t cursors = 0;
    size_t dcs = 0;
    size_t brushes = 0;
    size_t pens = 0;
};
ObjectCounts LiveObjects();
size_t LiveObjectTotal();
// Destroys everything still alive (a test's teardown after it has checked the counts).
void ResetObjects();

// Brushes, for the gradient fill's record of what it painted with.
HGDIOBJ CreateBrushHandle();

}  // namespace gdi
