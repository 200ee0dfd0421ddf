#pragma once
#include <cstdint>

#include "sysmsg/interfaces/IEnterHallMessageControl.h"
#include "sysmsg/interfaces/IMessageDisplay.h"

constexpr uint32_t kEnterHallMessageDisplayClassId = 0x9024;

// The display of the enter-hall messages: a hall message box per message, whose OK button runs the
// message's command and whose link opens its address. Operations in slot order after
// IMessageDisplay's.
class IEnterHallMessageDisplay : public IMessageDisplay {
public:
    virtual void ShowEnterHallMessage(const EnterHallMessageParams* params) = 0;
    virtual ~IEnterHallMessageDisplay() = default;
};
