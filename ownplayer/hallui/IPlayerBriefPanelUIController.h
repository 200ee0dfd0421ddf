#pragma once
// The brief player card (class 0x90b1 of "Idento.dll", created by the hall UI manager as a shared
// object); fires IPlayerBriefPanelUIControllerEvent. Operations in slot order after ILogicObject's.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kPlayerBriefPanelUIControllerClassId = 0x90b1;

class IPlayerBriefPanelUIController : public ILogicObject {
public:
    // Builds and shows the card at the screen point (x, y); non-zero on success.
    virtual int32_t Create(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t h,
                           int32_t x, int32_t y) = 0;
    // Shows the card again; -1 keeps a coordinate. Success when the answer is above 0.
    virtual int32_t ShowPlayer(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t y) = 0;
    virtual void HidePanel(int32_t mode) = 0;
    virtual bool IsPanelVisible() = 0;
    // True while the pointer is inside the card's client rectangle.
    virtual bool IsMouseOver() = 0;
    virtual void Destroy() = 0;
    virtual ~IPlayerBriefPanelUIController() = default;
};

class IPlayerBriefPanelUIControllerEvent : public IEvent {
public:
    virtual void OnPanelLostFocus() = 0;
    virtual void OnPanelMouseEnter() = 0;
    virtual void OnPanelMouseLeave() = 0;

protected:
    ~IPlayerBriefPanelUIControllerEvent() = default;
};
