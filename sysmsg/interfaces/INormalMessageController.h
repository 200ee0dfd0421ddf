#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kNormalMessageControllerClassId = 0x903b;

// The control of the offline and bubble tips (its message-controller part is a further base of the
// same object). Operations in slot order after ILogicObject's.
class INormalMessageController : public ILogicObject {
public:
    // The display reports that the tip on screen has ended.
    virtual void ShowTaskEnd() = 0;
    // Shows the next tip of the history again.
    virtual void ShowNextVipTip() = 0;
    virtual ~INormalMessageController() = default;
};
