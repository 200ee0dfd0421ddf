#pragma once
// A player's detail panel (the own editable one, class 0x9045, or another player's read-only one,
// class 0x9047), as the detail-panel manager drives it. Both panels have these slots; their
// producer part fires IPlayerDetailPanelUIControllerEvent.
//
//   auto panel = CreateSharedObject<IPlayerDetailPanelUIController>(kModuleName, kSelfDetailPanelUIControllerClassId);
//   if (panel && panel->Initialize()) panel->ShowPlayer(uin);
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kSelfDetailPanelUIControllerClassId = 0x9045;
constexpr uint32_t kOthersDetailPanelUIControllerClassId = 0x9047;

class IPlayerDetailPanelUIController : public ILogicObject {
public:
    // Prepares the panel (subscriptions, data side); false when it cannot work.
    virtual bool Initialize() = 0;
    // Undoes what Initialize and the window registered with other objects.
    virtual void Uninitialize() = 0;
    // Loads and shows the profile of the UIN, building the window on first use.
    virtual void ShowPlayer(uint32_t uin) = 0;
    // Restores a minimised window, else shows it, and brings it to the front.
    virtual void ShowTop() = 0;
    virtual void ShowPanel(bool show) = 0;
    virtual ~IPlayerDetailPanelUIController() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
