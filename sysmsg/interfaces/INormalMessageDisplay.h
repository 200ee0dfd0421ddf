#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/Types.h"

constexpr uint32_t kNormalMessageDisplayClassId = 0x903c;

class INormalMessageController;
namespace KIV {
class IRootView;
}

// The display of the offline and bubble tips, as the system-message builder wires it. Operations
// in slot order after ILogicObject's.
class INormalMessageDisplay : public ILogicObject {
public:
    // window and value are only tested for null; control is the tips' control.
    virtual bool Initialize(HWND window, INormalMessageController* control, void* value) = 0;
    // The hall main window's root view (borrowed), which the tip windows attach to.
    virtual void SetMainRootView(KIV::IRootView* rootView) = 0;
    virtual void Finalize() = 0;
    virtual ~INormalMessageDisplay() = default;
};
