#pragma once
// The play-time-limit bars in the stand-in hall program. Made before the scenario's messages come,
// the run opens the window of a running client of the sample game (800 x 600, "SampleChess.exe",
// the executable the player's configEx.ini names for game 1001) and registers it with the
// process-window finder. Play then waits for the bar the scenario's type-17 message for the sample
// room lays over that window, prints it (its place, how it is layered, its text and link and the
// countdown), follows the countdown second by second and tells when the bars have closed. Used by
// lumora-host.
//
//   sysmsg_host::PlayTimeLimitRun limits(hall);   // before the scenario's type-17 message
//   ...
//   limits.Play(10000, pump);
#include <cstdint>
#include <string>
#include <vector>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/Types.h"

namespace bantry {
class SkinState;
}

namespace sysmsg_host {

class PlayTimeLimitRun : public tour::Step {
public:
    static constexpr const char16_t* kExeName = u"SampleChess.exe";

    explicit PlayTimeLimitRun(lumora::Hall& hall);
    ~PlayTimeLimitRun();
    PlayTimeLimitRun(const PlayTimeLimitRun&) = delete;
    PlayTimeLimitRun& operator=(const PlayTimeLimitRun&) = delete;

    void Play(uint32_t milliseconds, const tour::Pump& pump);

private:
    // The skinned windows laid over the game window (its top-left corner), in the order made.
    std::vector<bantry::SkinState*> Bars();
    std::string Countdown(const bantry::SkinState* bar);

    lumora::Hall& m_hall;
    HWND m_game = nullptr;
};

}  // namespace sysmsg_host
