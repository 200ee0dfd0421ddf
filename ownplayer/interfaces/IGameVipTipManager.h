#pragma once
#include <cstdint>

#include "platform/sdk/IGlobalLogicObject.h"

constexpr uint32_t kGameVipTipManagerClassId = 0x901f;

// The game VIP tip manager (class 0x901f); Initialize answers 1, Finalize does nothing.
class IGameVipTipManager : public IGlobalLogicObject {
public:
    virtual void ShowVipTip(int32_t x, int32_t y, uint32_t cmd) = 0;
    virtual void ShowAnnualFeeTip(int32_t x, int32_t y, uint32_t cmd) = 0;
    virtual void HideVipTip(uint32_t cmd) = 0;
    virtual void HideAnnualFeeTip(uint32_t cmd) = 0;
    virtual ~IGameVipTipManager() = default;
};
