#pragma once
// The common user tip in the stand-in hall program: the tip the scenario's system-message list
// carries (type 18, before the own player is ready) shows once the own-player data is. Play waits
// for its window, prints it (corner, size, title, the avatar's UIN and flag, the link) and closes
// it with its close button. Used by lumora-host, after the VIP tip's step (which offers the
// avatar show).
//
//   sysmsg_host::ComUserTipMessageRun userTips(hall);
//   ...
//   userTips.Play(2000, pump);   // once the own player is ready
#include <cstdint>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"

namespace sysmsg_host {

class ComUserTipMessageRun : public tour::Step {
public:
    explicit ComUserTipMessageRun(lumora::Hall& hall) : Step("common user tip"), m_hall(hall) {}

    void Play(uint32_t milliseconds, const tour::Pump& pump);

private:
    lumora::Hall& m_hall;
};

}  // namespace sysmsg_host
