#pragma once
// The annual-fee tip window (class 0x901e): how long the own player's VIP annual fee still runs,
// or that it has just ended, with the links to its privileges and to renew or open it; shown as a
// bubble tip under a hall control or at a game's point. Operations in slot order.
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/KIVControl.h"

constexpr uint32_t kAnnualFeeTipUIControllerClassId = 0x901e;

class IAnnualFeeTipUIController : public ILogicObject {
public:
    // 0 when the manager or either path is null or the click source is -1; else 1 when the own
    // VIP helper exists.
    virtual int32_t Initialize(KIV::IBubbleTipManager* manager, const char16_t* frameLayoutPath,
                               const char16_t* tipLayoutPath, int32_t clickSource) = 0;
    virtual void Uninitialize() = 0;
    virtual int32_t ShowUnder(boost::shared_ptr<KIV::IControl> anchor) = 0;
    virtual void Reposition() = 0;
    virtual int32_t ShowAt(int32_t x, int32_t y, int32_t gameId) = 0;
    virtual int32_t ShowTipView(int32_t flag) = 0;
    virtual ~IAnnualFeeTipUIController() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
