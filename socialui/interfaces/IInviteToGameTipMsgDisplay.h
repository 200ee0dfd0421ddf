#pragma once
// The invite-to-game tips' display (class 0x9081): queues the records its control fires and shows
// them one at a time in the screen's bottom-right corner; an invitation to a room the game
// directory does not know yet waits for the directory. Operations in slot order after
// ILogicObject's; then the destructor and the register hook.
//
//   display->Initialize(mainWindow, control, relationships);   // all borrowed
//   ...                                                         // tips show as records arrive
//   display->Finalize();                                        // before the release
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/Types.h"

class IInviteToGameTipMsgControl;
class ISNSRelationshipManager;

constexpr uint32_t kInviteToGameTipMsgDisplayClassId = 0x9081;

class IInviteToGameTipMsgDisplay : public ILogicObject {
public:
    // False when an argument is null, its game proxy cannot be made or initialised, or the hall has
    // no game directory.
    virtual bool Initialize(HWND mainWindow, IInviteToGameTipMsgControl* control,
                            ISNSRelationshipManager* relationshipManager) = 0;
    // Takes the tip on screen down (without showing the next) and leaves every event.
    virtual void Finalize() = 0;
    virtual ~IInviteToGameTipMsgDisplay() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
