#pragma once
// The nine-part frame the VIP and common user tips' windows wear: its bitmaps loaded from the
// hall's skin (magenta shows through) the first time a window gets it, handed to each window as
// its rows 17 (top), 19 (middle) and 18 (bottom), and given back at the owner's Finalize.
//
//   m_frame.Apply(*this, window);     // right after the window is made
//   m_frame.Release(*this);           // in Finalize
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/ISkinControls.h"

class TipFrame {
public:
    static constexpr size_t kParts = 9;
    static constexpr const char16_t* kImages[kParts] = {
        u"Idento\\TipBg\\tl.bmp", u"Idento\\TipBg\\tm.bmp", u"Idento\\TipBg\\tr.bmp",
        u"Idento\\TipBg\\ml.bmp", u"Idento\\TipBg\\mr.bmp", u"Idento\\TipBg\\bm.bmp",
        u"Idento\\TipBg\\bl.bmp", u"Idento\\TipBg\\br.bmp", u"Idento\\TipBg\\mm.bmp"};
    static constexpr COLORREF kColourKey = 0xFF00FF;

    // Owner has the GDI helpers' LoadSkinBitmap and ReleaseSkinBitmap.
    template <class Owner>
    void Apply(Owner& owner, ISkinADTip* window) {
        for (size_t i = 0; i < kParts; ++i)
            if (!m_parts[i]) m_parts[i] = owner.LoadSkinBitmap(kImages[i], kColourKey);
        if (!window) return;
        for (const Row& row : kRows)
            window->SetSkinRow(row.row, m_parts[row.left], m_parts[row.middle], m_parts[row.right], 0, kColourKey, 1);
    }
    template <class Owner>
    void Release(Owner& owner) {
        for (HBITMAP& part : m_parts) {
            if (part) (void)owner.ReleaseSkinBitmap(part);
            part = nullptr;
        }
    }

private:
    // Each row's left, middle and right part by their index among the images.
    struct Row {
        uint32_t row;
        size_t left, middle, right;
    };
    static constexpr Row kRows[] = {{17, 0, 1, 2}, {19, 3, 8, 4}, {18, 6, 5, 7}};

    std::array<HBITMAP, kParts> m_parts{};
};
