#pragma once
#include <cstdint>

#include "sysmsg/interfaces/IMessageDisplay.h"

constexpr uint32_t kComUserTipMessageDisplayClassId = 0x9036;

// The display of the common user tips: queues them until the own-player data is ready and shows
// them one at a time in the screen's lower right corner. No operations beyond IMessageDisplay's.
class IComUserTipMessageDisplay : public IMessageDisplay {
public:
    virtual ~IComUserTipMessageDisplay() = default;
};
