#pragma once
// The own-player strip inside the hall's "Box_Idento" (class 0x90ae of "Idento.dll", created by
// the hall UI manager as a shared object): the own nickname, the VIP button group and the
// platform-level badge side by side. Operations in slot order after ILogicObject's.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/KIVControl.h"

constexpr uint32_t kIdentoUIControllerClassId = 0x90ae;

class IIdentoUIController : public ILogicObject {
public:
    // Builds the strip inside the box: vipKind goes to the VIP button group, nameSuffix (null:
    // none) follows every control name, badgeFlag goes to the level badge. 1 on success, else 0.
    virtual int32_t Create(KIV::IControl* box, int32_t vipKind, const char16_t* nameSuffix, int32_t badgeFlag) = 0;
    // Unsubscribes the strip and lets its VIP button group and level badge go.
    virtual void Destroy() = 0;
    // Redraws the badge, the VIP group and the nickname's width, then lays the box out again.
    virtual void Refresh() = 0;
    // Moves the VIP tips and redraws the badge; false without a VIP group.
    virtual bool RefreshPlatLevel() = 0;
    virtual ~IIdentoUIController() = default;
};
