#pragma once
// The hall's skin colour as hue, saturation and lightness (global 0x7000E), each on the hall's
// 0..240 scale; pages shown inside hall windows take it to match the skin.
#include <cstdint>

#include "platform/sdk/IObject.h"

constexpr uint32_t kSkinHlsColorGlobalId = 0x7000E;

class ISkinHlsColor : public IObject {
public:
    // 4 to 8: operations the module does not use; the colour sits where the hall numbers it (9).
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    virtual void Reserved7() = 0;
    virtual void Reserved8() = 0;
    // Fills the three values in the order of the pointers; a null pointer is skipped.
    virtual void GetSkinHls(int32_t* hue, int32_t* saturation, int32_t* lightness) = 0;

protected:
    ~ISkinHlsColor() = default;
};
