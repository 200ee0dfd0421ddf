#pragma once
// The VIP tip window (class 0x901d): the own player's membership, growth, validity, action links,
// a one-time advertisement and the bar of membership icons, shown as a bubble tip under a hall
// control or at a game's point. Operations in slot order.
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/KIVControl.h"

constexpr uint32_t kVipTipUIControllerClassId = 0x901d;

class IVipTipUIController : public ILogicObject {
public:
    // 0 when the manager or either path is null or the click source is 0; else 1 when the own
    // VIP helper exists.
    virtual int32_t Initialize(KIV::IBubbleTipManager* manager, const char16_t* frameLayoutPath,
                               const char16_t* tipLayoutPath, int32_t clickSource) = 0;
    virtual void Uninitialize() = 0;
    virtual HWND SetOwnerWindow(HWND owner) = 0;
    virtual int32_t ShowUnder(boost::shared_ptr<KIV::IControl> anchor) = 0;
    // The advertisement's update, then the next per-game item about to end.
    virtual void Refresh() = 0;
    virtual void Reposition() = 0;
    virtual int32_t ShowAt(int32_t x, int32_t y, int32_t gameId) = 0;
    virtual int32_t ShowTipView(int32_t flag) = 0;
    virtual ~IVipTipUIController() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
    // Fills the icon bar; called once the icon packages have all ended.
    virtual void RefreshIconBar() = 0;
};
