#pragma once
// The own player in the stand-in hall program: logs in the sample player, makes and registers the
// avatar info centre, starts the own-player manager as the hall does, announces the hall's base
// data and pumps until the own record is ready, then describes it. Used by lumora-host and by the
// scenario test.
#include <cstdint>
#include <functional>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"

class IIdentoManager;
namespace hallsvc {
class COwnPlayerServices;
}

namespace ownplayer_host {

using Pump = tour::Pump;

struct RunResult {
    bool created = false;          // the module made the manager
    bool ready = false;            // both records arrived in time
    uint32_t uin = 0;              // the own UIN the manager serves
    std::string description;       // the own record, one field a line (UTF-8)
    uint32_t avatarCentreUin = 0;  // the UIN stamped on the avatar info centre's record; 0: none
    std::string error;
    bool refused = false;  // the hall's login data or scenario was refused: nothing ran
};

// hallFolder (a host path) holds "Config/LoginData.ini" and "Scenario/OwnPlayer.txt"; when one
// is missing, unreadable or names nothing (no player, no rule), the run stops before it starts,
// with refused set and the reason in error. The hall's module entry must be set.
// Steps of other parts of the hall around the own player's run, each with the hall's services
// installed: before the manager starts (the social link comes up), once the own record is ready,
// and after the manager and the avatar info centre are gone.
struct Hooks {
    std::function<void(hallsvc::COwnPlayerServices& services)> beforeStart;
    // Once the manager has started (the own UIN is known), before the hall's base data is ready.
    std::function<void(hallsvc::COwnPlayerServices& services)> afterStart;
    // Once the own record is ready, with it described, before whileReady.
    std::function<void(const RunResult& result)> onReady;
    std::function<void(hallsvc::COwnPlayerServices& services)> whileReady;
    std::function<void(hallsvc::COwnPlayerServices& services)> afterStop;
};
RunResult RunOwnPlayer(lumora::Hall& hall, const std::string& hallFolder, uint32_t runMilliseconds, const Pump& pump,
                       const Hooks& hooks = {});

// The own record as the manager serves it; verbose adds the raw flags.
std::string DescribeOwnRecord(IIdentoManager& manager, bool verbose = false);

}  // namespace ownplayer_host
