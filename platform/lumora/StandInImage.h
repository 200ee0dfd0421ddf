#pragma once
// An image object of the stand-in hall: a size, a name and whether it is animated.
#include <string>

#include "platform/sdk/KIVControl.h"
#include "platform/sdk/KIVExtensions.h"

namespace lumora {

class StandInImage final : public KIV::IImage, public KIV::IAnimatedImage {
public:
    StandInImage(std::u16string path, int32_t width, int32_t height, bool animated = false)
        : m_path(std::move(path)), m_width(width), m_height(height), m_animated(animated) {}

    int32_t GetWidth() override { return m_width; }
    int32_t GetHeight() override { return m_height; }
    const char16_t* GetPath() override { return m_path.c_str(); }
    COLORREF GetColourKey() override { return 0xFF00FF; }
    int32_t IsAnimated() override { return m_animated ? 1 : 0; }

private:
    std::u16string m_path;
    int32_t m_width;
    int32_t m_height;
    bool m_animated;
};

}  // namespace lumora
