#pragma once
// The words of a control's layout record by name, and the reads and writes the panels make of
// them. Every read answers 0, and every write does nothing, without a control or a record.
//
//   const int32_t inner = layout::ControlWidth(box) - layout::LayoutWord(box, layout::kLeftPaddingWord) -
//                         layout::LayoutWord(box, layout::kRightPaddingWord);
#include <cstdint>

#include "platform/sdk/KIVControl.h"

namespace layout {

constexpr int kWidthWord = 4;
constexpr int kHeightWord = 5;
constexpr int kLeftPaddingWord = 6;
constexpr int kRightPaddingWord = 9;
constexpr int kSpacingWord = 10;

inline int32_t LayoutWord(KIV::IControl* control, int index) {
    KIV::LayoutParam param;
    if (!control || !control->GetLayoutParam(&param)) return 0;
    return param.words[index];
}

inline void SetLayoutWord(KIV::IControl* control, int index, int32_t value) {
    KIV::LayoutParam param;
    if (!control || !control->GetLayoutParam(&param)) return;
    param.words[index] = value;
    (void)control->SetLayoutParam(param);
}

// The control keeps this width whatever its content asks for.
inline void SetFixedWidth(KIV::IControl* control, int32_t width) {
    KIV::LayoutParam param;
    if (!control || !control->GetLayoutParam(&param)) return;
    param.SetFixedWidth(width);
    (void)control->SetLayoutParam(param);
}

// The width of its rectangle (not a layout word).
inline int32_t ControlWidth(KIV::IControl* control) {
    RECT rect{};
    if (!control || !control->GetRect(&rect)) return 0;
    return rect.right - rect.left;
}

}  // namespace layout
