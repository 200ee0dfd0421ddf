#pragma once
#include <cstdint>

#include "sysmsg/interfaces/IMessageDisplay.h"

constexpr uint32_t kVIPTipMessageDisplayClassId = 0x902f;

// The display of the VIP tips: queues them until the own-player data is ready and shows them one
// at a time in the screen's lower right corner. No operations beyond IMessageDisplay's.
class IVIPTipMessageDisplay : public IMessageDisplay {
public:
    virtual ~IVIPTipMessageDisplay() = default;
};
