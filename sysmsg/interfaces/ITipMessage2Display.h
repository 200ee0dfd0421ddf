#pragma once
#include <cstdint>

#include "sysmsg/interfaces/IMessageDisplay.h"

constexpr uint32_t kTipMessage2DisplayClassId = 0x902b;

// The display of the tip messages: downloads each tip's picture, queues the tips and shows them
// one at a time in the screen's lower right corner. It has no operations beyond IMessageDisplay's.
class ITipMessage2Display : public IMessageDisplay {
public:
    virtual ~ITipMessage2Display() = default;
};
