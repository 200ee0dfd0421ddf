#pragma once
#include <cstdint>

#include "sysmsg/interfaces/ISystemMessageController.h"

constexpr uint32_t kRoundAdControllerClassId = 0x903d;

struct RoundAdInfo;

// The control of the rotating ads (offline messages of kind 3), kept by the system-message manager
// for the hall, which reads the parsed block and reports the ads shown.
class IRoundAdController : public ISystemMessageController {
public:
    // The parsed block while it holds a show duration and ads; null otherwise.
    virtual const RoundAdInfo* GetRoundAdInfo() = 0;
    // The usage report of one ad.
    virtual void ReportStaticInfo(uint16_t adId) = 0;

protected:
    ~IRoundAdController() = default;
};
