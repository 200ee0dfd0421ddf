#pragma once
// The hall's skin colours (global 0x7000C); fires IColorChangeEvent when the skin changes.
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

constexpr uint32_t kSkinColorManagerGlobalId = 0x7000C;

class ISkinColorManager : public IObject, public IEventProducer {
public:
    virtual COLORREF GetSkinColor() = 0;
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    virtual void Reserved7() = 0;
    // A base colour adapted to the current skin (mode 0 is the only one the module asks for).
    virtual COLORREF AdjustColor(COLORREF colour, int32_t mode) = 0;

protected:
    ~ISkinColorManager() = default;
};

class IColorChangeEvent : public IEvent {
public:
    virtual void OnColorChanged(COLORREF colour) = 0;

protected:
    ~IColorChangeEvent() = default;
};
