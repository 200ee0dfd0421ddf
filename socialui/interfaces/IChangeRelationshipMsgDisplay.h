#pragma once
// The relationship-change tips' display (class 0x9083): queues the records its control fires and
// shows each as a hall message box or a VIP message box; tips that can wait flash the hall's tray
// icon until the player acts on it. Operations in slot order after ILogicObject's; then the
// destructor and the register hook.
//
//   display->Initialize(mainWindow, control, relationships);   // all borrowed
//   ...                                                         // boxes show as records arrive
//   display->Finalize();                                        // before the release
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/Types.h"

class IChangeRelationMagControl;
class ISNSRelationshipManager;

constexpr uint32_t kChangeRelationshipMsgDisplayClassId = 0x9083;

class IChangeRelationshipMsgDisplay : public ILogicObject {
public:
    // False when an argument is null, a tray icon file does not load, its game proxy cannot be made
    // or initialised, or the hall has no tray icon.
    virtual bool Initialize(HWND mainWindow, IChangeRelationMagControl* control,
                            ISNSRelationshipManager* relationshipManager) = 0;
    // Leaves every event, releases the game proxy, the icons and the VIP boxes still open.
    virtual void Finalize() = 0;
    virtual ~IChangeRelationshipMsgDisplay() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
