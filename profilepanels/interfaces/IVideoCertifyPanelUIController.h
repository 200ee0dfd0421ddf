#pragma once
// The video-certification web page in a hall window (class 0x904b), page 3 of the self-setting
// panel manager. The manager creates it as a shared object, calls Initialize and ShowPanel, and on
// the closed event (IVideoCertifyPanelUIControllerEvent) calls Uninitialize and drops it.
//
//   auto panel = CreateSharedObject<IVideoCertifyPanelUIController>(kModuleName, kVideoCertifyPanelUIControllerClassId);
//   if (panel) { (void)panel->Initialize(); panel->ShowPanel(); }
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kVideoCertifyPanelUIControllerClassId = 0x904b;

class IVideoCertifyPanelUIController : public ILogicObject {
public:
    // Subscribes to the hall's hide/show event; answers the subscription's result.
    virtual bool Initialize() = 0;
    // Undoes every subscription and destroys the window.
    virtual void Uninitialize() = 0;
    // Builds the window on first use, then shows it and brings it to the front.
    virtual void ShowPanel() = 0;
    virtual ~IVideoCertifyPanelUIController() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
