/*
 * Paints a tip's picture, caption and avatar frame into the caller's device context; the caption
 * and the frame put back what they select.
 */
#include "sysmsg/common/TipControls.h"

#include "core/ui/ImageHelper.h"

void DrawTipBitmap(HDC dc, HBITMAP bitmap, int32_t x, int32_t y) {
    // A bitmap without pixel data draws nothing either; a 16 by 16 one at (4, 2) gets the
    // rectangle 4, 2, 20, 18.
    if (const gdi::PixelImage* pixels = bitmap ? gdi::BitmapPixels(bitmap) : nullptr)
        (void)ImageHelper::DrawHBitmap(dc, bitmap, RECT{x, y, x + pixels->width, y + pixels->height});
}

void DrawTipCaption(HDC dc, HFONT font, COLORREF colour, RECT rect, const std::u16string& text) {
    HGDIOBJ oldFont = win::SelectObject(dc, font);
    const COLORREF oldColour = win::SetTextColor(dc, colour);
    (void)win::DrawTextW(dc, text.c_str(), -1, &rect, win::DT_SINGLELINE | win::DT_LEFT);
    win::SetTextColor(dc, oldColour);
    if (oldFont) win::SelectObject(dc, oldFont);
}

void DrawTipAvatarFrame(HDC dc, int32_t penWidth, COLORREF pen) {
    constexpr COLORREF kFill = 0xFFFFFF;
    constexpr int32_t kCornerSize = 2;
    HGDIOBJ framePen = win::CreatePen(win::PS_SOLID, penWidth, pen);
    HGDIOBJ brush = win::CreateSolidBrush(kFill);
    HGDIOBJ oldPen = win::SelectObject(dc, framePen);
    HGDIOBJ oldBrush = win::SelectObject(dc, brush);
    const RECT& r = kTipAvatarFrame;
    (void)win::RoundRect(dc, r.left, r.top, r.right, r.bottom, kCornerSize, kCornerSize);
    // The old brush and pen go back first, since a GDI object must not be deleted while it is
    // selected into a device context.
    win::SelectObject(dc, oldBrush);
    win::SelectObject(dc, oldPen);
    win::DeleteObject(brush);
    win::DeleteObject(framePen);
}
