#pragma once
#include <cstdint>

#include "sysmsg/interfaces/IMessageDisplay.h"

constexpr uint32_t kAntiIndulgenceMessageDisplayClassId = 0x9032;

// The display of the play-time-limit notices: a semi-transparent, always-on-top bar along the top
// of each window of the room's game for as long as the notice says. No operations beyond
// IMessageDisplay's.
class IAntiIndulgenceMessageDisplay : public IMessageDisplay {
public:
    virtual ~IAntiIndulgenceMessageDisplay() = default;
};
