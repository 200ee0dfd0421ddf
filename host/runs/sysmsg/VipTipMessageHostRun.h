#pragma once
// The VIP tip in the stand-in hall program. Made before the own player starts, the run offers the
// Figurel.dll avatar show (0x24001), so that the VIP tip the scenario's system-message list
// carries (type 16, before the own player is ready) can show once the own-player data is. Play
// then waits for the tip window, prints it (corner, size, caption, links, picture buttons, the
// VIP level icons it loaded, the avatar's UIN and flag), clicks the headline link (the hall
// prints the command it ran) and closes the tip with its close button. Used by lumora-host.
//
//   sysmsg_host::VipTipMessageRun vipTips(hall);   // before the own player starts
//   ...
//   vipTips.Play(2000, pump);                      // once the own player is ready
#include <cstdint>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"

namespace sysmsg_host {

class VipTipMessageRun : public tour::Step {
public:
    explicit VipTipMessageRun(lumora::Hall& hall);
    ~VipTipMessageRun();
    VipTipMessageRun(const VipTipMessageRun&) = delete;
    VipTipMessageRun& operator=(const VipTipMessageRun&) = delete;

    void Play(uint32_t milliseconds, const tour::Pump& pump);

private:
    lumora::Hall& m_hall;
};

}  // namespace sysmsg_host
