#pragma once
// The own-player strip inside the hall's "Box_Idento" (class 0x90ae of "Idento.dll", created by
// the hall UI manager as a shared object). Operations in slot order after ILogicObject's.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/KIVControl.h"

constexpr uint32_t kIdentoUIControllerClassId = 0x90ae;

class IIdentoUIController : public ILogicObject {
public:
    // Builds the strip inside the box; 1 on success, else 0.
    virtual int32_t Create(KIV::IControl* box, int32_t a, const char16_t* nameSuffix, int32_t b) = 0;
    // Unsubscribes the strip and releases its VIP button group and level badge.
    virtual void Destroy() = 0;
    virtual ~IIdentoUIController() = default;
};
