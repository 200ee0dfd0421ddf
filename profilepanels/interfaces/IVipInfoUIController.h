#pragma once
// The VIP button group (class 0x903f): the row of VIP buttons beside a player's name (VIP level
// and annual-fee icons and, for the own player, the offers to open, renew, upgrade or buy the
// annual fee), with their tips, tooltips and pages. Its host creates it as a shared object and
// places it into a view of its own layout. Operations in slot order.
//
//   auto group = CreateSharedObject<IVipInfoUIController>(kModuleName, kVipInfoUIControllerClassId);
//   group->Create(view, 1, suffix);       // kind 1: the own-player strip
//   group->SetPlayer(uin, 0, -1, 0, 0);   // for another player: his record's four values
//   box->SetLayoutParam(...group->LayoutButtons()...);
//   group->Destroy();
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/KIVControl.h"

constexpr uint32_t kVipInfoUIControllerClassId = 0x903f;

class IVipInfoUIController : public ILogicObject {
public:
    // Finds the group's controls in parent, each name followed by suffix (null: none). False
    // without a parent or its root view; true even when controls are missing.
    virtual bool Create(KIV::IControl* parent, int32_t kind, const char16_t* suffix) = 0;
    // Shows the VIP state of one player. The four values go to the room VIP object for another
    // player and are ignored for the own one.
    virtual void SetPlayer(uint32_t uin, int32_t value1, int32_t value2, int32_t value3, int32_t value4) = 0;
    virtual void RepositionVipTip() = 0;
    // Attaches the tips and tooltips again without reading the VIP state.
    virtual void RefreshButtons() = 0;
    // Sets the group box's fixed width to the width its visible buttons need and answers it (0
    // without a group box).
    virtual int32_t LayoutButtons() = 0;
    virtual void Destroy() = 0;
    virtual ~IVipInfoUIController() = default;
};
