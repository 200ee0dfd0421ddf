#pragma once
// The photo-upload web page in a hall window (class 0x904a), page 2 of the self-setting panel
// manager. The manager creates it as a shared object, calls Initialize and ShowPanel, and on the
// closed event (IUploadPhotoPanelUIControllerEvent) calls Uninitialize and drops it.
//
//   auto panel = CreateSharedObject<IUploadPhotoPanelUIController>(kModuleName, kUploadPhotoPanelUIControllerClassId);
//   if (panel) { (void)panel->Initialize(); panel->ShowPanel(); }
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kUploadPhotoPanelUIControllerClassId = 0x904a;

class IUploadPhotoPanelUIController : public ILogicObject {
public:
    // Subscribes to the hall's hide/show event; answers the subscription's result.
    virtual bool Initialize() = 0;
    // Undoes every subscription and destroys the window.
    virtual void Uninitialize() = 0;
    // Builds the window on first use, then shows it and brings it to the front.
    virtual void ShowPanel() = 0;
    virtual ~IUploadPhotoPanelUIController() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
