#pragma once
// GDIHelper for logic objects: the resources go back through the owner's host context, and a
// control is registered with the style manager under a style id given by the caller.
#include <cstdint>

#include "core/ui/GDIHelper.h"

template <class C>
class TLogicObjectGDIHelper : public GDIHelper<C> {
public:
    using GDIHelper<C>::RegisterUIStyle;
    // Registers the control's second part under styleId with parameter 0.
    int32_t RegisterUIStyle(ISkinWindow* control, uint32_t styleId, uint32_t parameter) {
        return this->RegisterUIStylePart(control ? control->GetStylePart(1) : nullptr, styleId, parameter);
    }
};
