#pragma once
// The own-player strip in the stand-in hall program. The hall area builds the module's strip in
// "Box_Idento" of the main window; once the own player is ready this run tells what the strip
// shows (nickname, VIP buttons, level badge), then hovers the level button and clicks the first
// VIP button that shows, and tells what that did: the level tip's bubble, the commands run. It
// only looks at the main window and the hall's services, never at the module's objects. Used by
// lumora-host.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/IRootView.h"

namespace strip_host {

class StripRun {
public:
    explicit StripRun(lumora::Hall& hall) : m_hall(hall) {}
    StripRun(const StripRun&) = delete;
    StripRun& operator=(const StripRun&) = delete;

    // What the strip of the main window shows now (UTF-8, a line each, indented by two).
    std::string Describe(KIV::IRootView* mainView) const;
    // Hovers the level button (enter, a pause of `milliseconds`, leave) and clicks the first
    // visible VIP button; a line each for what happened.
    std::string ScriptedHoverAndClick(KIV::IRootView* mainView, uint32_t milliseconds, const tour::Pump& pump);

private:
    lumora::Hall& m_hall;
};

}  // namespace strip_host
