#pragma once
// The VIP tips of the hall (class 0x901c of "Idento.dll"). Operations in slot order after
// ILogicObject's.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/IRootView.h"

class IGameVipTipManager;

constexpr uint32_t kVipTipControllerClassId = 0x901c;

class IVipTipController : public ILogicObject {
public:
    virtual bool Initialize(KIV::IRootView* mainRootView, int32_t kind, IGameVipTipManager* tipManager) = 0;
    virtual void Uninitialize() = 0;
    virtual ~IVipTipController() = default;
};
