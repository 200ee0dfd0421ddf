#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

// What the game VIP tip manager relays to the tip controller; the values are the game's, unchanged.
class IGameVipTipManagerEvent : public IEvent {
public:
    virtual void OnShowVipTip(int32_t x, int32_t y, uint32_t cmd) = 0;
    virtual void OnShowAnnualFeeTip(int32_t x, int32_t y, uint32_t cmd) = 0;
    virtual void OnHideVipTip(uint32_t cmd) = 0;
    virtual void OnHideAnnualFeeTip(uint32_t cmd) = 0;

protected:
    ~IGameVipTipManagerEvent() = default;
};
