#pragma once
// The VIP and annual-fee tips of the hall and the games (class 0x901c of "Idento.dll"):
// requested under a hall control, or at a game's point through the game VIP tip manager's events.
// Operations in slot order after ILogicObject's.
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/KIVControl.h"

class IGameVipTipManager;

constexpr uint32_t kVipTipControllerClassId = 0x901c;

class IVipTipController : public ILogicObject {
public:
    // 0 for a null root view or one without a bubble-tip manager; the game tip manager may be null.
    virtual int32_t Initialize(KIV::IRootView* ownerRootView, int32_t clickSource, IGameVipTipManager* tipManager) = 0;
    virtual void Uninitialize() = 0;
    // 0 for an empty anchor; 1 also when the tip waits for its layout download.
    virtual int32_t ShowVipTip(boost::shared_ptr<KIV::IControl> anchor) = 0;
    virtual int32_t ShowAnnualFeeTip(boost::shared_ptr<KIV::IControl> anchor) = 0;
    virtual void RefreshVipTip() = 0;
    virtual void RepositionTips() = 0;
    virtual ~IVipTipController() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
