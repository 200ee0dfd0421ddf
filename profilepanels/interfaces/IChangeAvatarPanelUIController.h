#pragma once
// The own player's picture-choice panel (class 0x9048), page 11 of the self-setting panel
// manager: whether others see the avatar, the photo or the video-certified photo. The manager
// creates it as a shared object, calls Initialize and ShowPanel, and on the closed event
// (IChangeAvatarPanelUIControllerEvent) calls Uninitialize and drops it.
//
//   auto panel = CreateSharedObject<IChangeAvatarPanelUIController>(kModuleName, kChangeAvatarPanelUIControllerClassId);
//   if (panel) { (void)panel->Initialize(); panel->ShowPanel(); }
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kChangeAvatarPanelUIControllerClassId = 0x9048;

class IChangeAvatarPanelUIController : public ILogicObject {
public:
    // Reads the own-player manager's photo type and subscribes to it and to the hall's
    // hide/show event; false without the manager or when the subscription failed.
    virtual bool Initialize() = 0;
    // Undoes every subscription and destroys the window.
    virtual void Uninitialize() = 0;
    // Builds the window on first use, then shows it and brings it to the front.
    virtual void ShowPanel() = 0;
    virtual ~IChangeAvatarPanelUIController() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
