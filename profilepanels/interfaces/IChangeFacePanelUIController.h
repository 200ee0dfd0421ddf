#pragma once
// The own player's face picker (class 0x904c), page 12 of the self-setting panel manager. The
// manager creates it as a shared object, calls Initialize and ShowPanel, and on the closed event
// (IChangeFacePanelUIControllerEvent) calls Uninitialize and drops it.
//
//   auto panel = CreateSharedObject<IChangeFacePanelUIController>(kModuleName, kChangeFacePanelUIControllerClassId);
//   if (panel && panel->Initialize()) panel->ShowPanel();
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kChangeFacePanelUIControllerClassId = 0x904c;

class IChangeFacePanelUIController : public ILogicObject {
public:
    // Subscribes to the own-player manager and the hall's hide/show event and reads the current
    // face; false when the manager is missing or the subscription failed.
    virtual bool Initialize() = 0;
    // Undoes every subscription, destroys the window and releases the owned objects.
    virtual void Uninitialize() = 0;
    // Builds the window on first use, then shows it and brings it to the front.
    virtual void ShowPanel() = 0;
    virtual ~IChangeFacePanelUIController() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
