#pragma once
#include <cstdint>

#include "sysmsg/interfaces/IMessageDisplay.h"

constexpr uint32_t kSNSWebGameTipMessageDisplayClassId = 0x9038;

// The display of the web-game notices: downloads each notice's picture, shows the notices one at a
// time in the screen's lower right corner and keeps the player's per-game opt-out. No operations
// beyond IMessageDisplay's.
class ISNSWebGameTipMessageDisplay : public IMessageDisplay {
public:
    virtual ~ISNSWebGameTipMessageDisplay() = default;
};
