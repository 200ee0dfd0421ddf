#pragma once
// What the tip windows' providers build and paint alike: a child control of the tip's content
// window, and the caption and pictures drawn in the window's paint.
//
//   ISkinHyperLink* link = MakeTipControl(*this, kSkinHyperLinkClassId, rect, m_parent, 4, kChildStyle, held.link);
//   DrawTipBitmap(dc, m_titleIcon, 4, 2);
//   DrawTipCaption(dc, GetBoldFont(), kCaptionColour, kCaptionRect, m_caption.substr(0, 21));
//   DrawTipAvatarFrame(dc, 1, m_colours[kFrameColour]);
#include <cstdint>
#include <string>

#include "core/framework/HostObject.h"
#include "platform/gdi/Gdi.h"
#include "platform/sdk/ISkinControls.h"

// Whether a tip control is skinned by the hall's style service (under the owner's style id).
enum class TipControlStyle { kRegistered, kOwn };

// Made through the owner's user-interface factory into holder, created at rect in parent,
// registered with the hall's style service (unless kOwn), given the owner's control font and
// shown; null when it cannot be made or created (holder then keeps what was made, for its
// release).
template <class T, class Owner>
T* MakeTipControl(Owner& owner, uint32_t classId, const RECT& rect, HWND parent, uint32_t id, uint32_t style,
                  UIObject<T>& holder, TipControlStyle skin = TipControlStyle::kRegistered) {
    constexpr int32_t kShowCommand = 5;
    T* control = nullptr;
    if (!owner.CreateUIObject(kBantryModuleName, classId, control)) return nullptr;
    holder.Reset(owner.HostContext(), control);
    if (control->CreateWindowEx(style, rect, parent, id) != 1) return nullptr;
    if (skin == TipControlStyle::kRegistered) (void)owner.RegisterUIStyle(control, 0);
    control->SetFont(owner.GetFont());
    (void)control->ShowWindow(kShowCommand);
    return control;
}

// The own avatar's box in a tip's pane (the avatar show's container), and the white rounded frame
// around it drawn by DrawTipAvatarFrame with a pen of this width and colour.
constexpr RECT kTipAvatarBox{10, 8, 111, 129};
constexpr RECT kTipAvatarFrame{8, 6, 113, 131};
void DrawTipAvatarFrame(HDC dc, int32_t penWidth, COLORREF pen);

// The bitmap at its own size with its top left at (x, y); nothing for a null bitmap.
void DrawTipBitmap(HDC dc, HBITMAP bitmap, int32_t x, int32_t y);

// One line of text, left-aligned in rect, in this font and colour; the device context's font and
// colour are put back.
void DrawTipCaption(HDC dc, HFONT font, COLORREF colour, RECT rect, const std::u16string& text);
