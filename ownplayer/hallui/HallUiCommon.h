#pragma once
// Small steps that the own-player area's classes share: the hall-window steps of core/ui, texts of
// the string library, a control's typed interface.
#include <cstdint>
#include <string>

#include "core/ui/HallUiSteps.h"
#include "platform/lmstring/LMString.h"
#include "platform/sdk/KIVControl.h"

namespace hallui {

// The text of a string id, cut to maxUnits characters.
inline std::u16string StringText(uint32_t stringId, size_t maxUnits) {
    std::u16string text = lmstring::GetString(stringId);
    if (text.size() > maxUnits) text.resize(maxUnits);
    return text;
}

// A control's typed interface, or null (null control included).
template <class T>
T* As(KIV::IControl* control) {
    return control ? control->GetInterface<T>() : nullptr;
}

}  // namespace hallui
