#pragma once
// The layout words the strip and its VIP button group read and set: widths, the two horizontal
// paddings, the child spacing and the fixed width of a box.
#include <cstdint>

#include "platform/sdk/KIVControl.h"

namespace strip {

constexpr int kLeftPaddingWord = 6;
constexpr int kRightPaddingWord = 9;
constexpr int kSpacingWord = 10;

// Word `index` of the control's layout record; 0 without a control or record.
inline int32_t LayoutWord(KIV::IControl* control, int index) {
    KIV::LayoutParam param;
    if (!control || !control->GetLayoutParam(&param)) return 0;
    return param.words[index];
}

// The control keeps this width whatever its content asks for.
inline void SetFixedWidth(KIV::IControl* control, int32_t width) {
    KIV::LayoutParam param;
    if (!control || !control->GetLayoutParam(&param)) return;
    param.SetFixedWidth(width);
    (void)control->SetLayoutParam(param);
}

// The width of its rectangle; 0 without a control or rectangle.
inline int32_t ControlWidth(KIV::IControl* control) {
    RECT rect{};
    if (!control || !control->GetRect(&rect)) return 0;
    return rect.right - rect.left;
}

}  // namespace strip
