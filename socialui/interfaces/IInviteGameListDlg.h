#pragma once
// The dialog that picks the game an invitation names (class 0x9084): one radio button per game
// with its room, the game's name below it, and two buttons that report the checked game
// (IInviteGameListDlgEvent::OnGameChosen) and hide the dialog. Made once by the playmate context
// menu. Operations in slot order after ILogicObject's; the destructor and the register hook sit
// before HideDialog, as the hall numbers them.
//
//   dialog->Initialize(frame);     // builds the dialog and its controls, hidden
//   dialog->ShowDialog(&buffer);   // borrowed until the next show
//   dialog->Uninitialize();        // before the release
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/Types.h"

struct InviteGameBuffer;

constexpr uint32_t kInviteGameListDlgClassId = 0x9084;

class IInviteGameListDlg : public ILogicObject {
public:
    // True only when the dialog, its rows and buttons were made and the hall's visibility
    // subscription taken; ShowDialog does nothing otherwise.
    virtual bool Initialize(HWND parent) = 0;
    virtual void Uninitialize() = 0;
    virtual void ShowDialog(const InviteGameBuffer* buffer) = 0;
    virtual ~IInviteGameListDlg() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
    virtual void HideDialog() = 0;
};
