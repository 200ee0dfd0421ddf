#pragma once
// Further operations of the layout framework that some of its objects offer beside their main
// interface; found with dynamic_cast, and skipped when the object does not offer them.
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/KIVControl.h"

namespace KIV {

// An image that may hold several frames.
class IAnimatedImage {
public:
    virtual int32_t IsAnimated() = 0;

protected:
    ~IAnimatedImage() = default;
};

// A layout loader that decodes image file bytes held in memory.
class IMemoryImageLoader {
public:
    // Empty on failure (no data, unknown format).
    virtual boost::shared_ptr<IImage> LoadImageFromMemory(const void* data, uint32_t size) = 0;

protected:
    ~IMemoryImageLoader() = default;
};

// A tooltip manager whose tooltips can be shown at a point of the screen and hidden by id.
class IToolTipPlacement {
public:
    virtual int32_t ShowToolTipAt(int32_t id, int32_t x, int32_t y) = 0;
    virtual int32_t HideToolTip(int32_t id) = 0;

protected:
    ~IToolTipPlacement() = default;
};

// An image control that takes a frame size, a drawing flag and a colour key with its image, and
// animates with the hall's animation parameters.
class IImageExControl {
public:
    virtual void SetImageEx(boost::shared_ptr<IImage> image, int32_t width, int32_t height, int32_t flag,
                            COLORREF colourKey) = 0;
    virtual void StartAnimation(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g) = 0;

protected:
    ~IImageExControl() = default;
};

// A control whose look is chosen by a named style of the layout's style sheet.
class INamedStyleControl {
public:
    virtual void SetStyleName(const char16_t* styleName) = 0;

protected:
    ~INamedStyleControl() = default;
};

// A control whose content is placed by one of the hall's alignment codes (0 centre, 1 left,
// 2 top, 3 right, 4 bottom, 5 left top, 6 right top, 7 right bottom, 8 left bottom, 9 fill).
class IContentAlignControl {
public:
    virtual void SetContentAlign(int32_t code) = 0;

protected:
    ~IContentAlignControl() = default;
};

// A control drawn by a render text of the layout framework (a background's look).
class IRenderTextControl {
public:
    virtual void SetRenderText(const char16_t* text) = 0;

protected:
    ~IRenderTextControl() = default;
};

// A label's text colour and the two effect colours drawn around its text.
class ILabelColourControl {
public:
    virtual void SetTextColour(COLORREF colour) = 0;
    virtual void SetFirstEffectColour(COLORREF colour) = 0;
    virtual void SetSecondEffectColour(COLORREF colour) = 0;

protected:
    ~ILabelColourControl() = default;
};

}  // namespace KIV
