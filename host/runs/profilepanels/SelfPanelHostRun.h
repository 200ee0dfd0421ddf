#pragma once
// The own detail panel in the stand-in hall program. Once the own player is ready the run opens
// the panel as the hall's nickname link will, through the own-player manager's detail-panel
// manager for the own UIN, and finds its window through the layout loader. It tells what the
// window shows, types a new nickname, presses OK and tells what came of it: the saved nickname
// and the message shown, or that the window closed. It looks only at the window and the hall's
// services, never at the panel object. Used by lumora-host.
#include <cstdint>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/IRootView.h"

namespace detail_host {

class SelfPanelRun : public tour::Step {
public:
    explicit SelfPanelRun(lumora::Hall& hall) : Step("own detail panel"), m_hall(hall) {}
    SelfPanelRun(const SelfPanelRun&) = delete;
    SelfPanelRun& operator=(const SelfPanelRun&) = delete;

    // Opens the panel, edits the nickname (the old one with `suffix` appended), presses OK and
    // waits up to `milliseconds` for the answer.
    void Run(const std::u16string& suffix, uint32_t milliseconds, const tour::Pump& pump);

    // What the window shows (UTF-8, a line each, indented by two).
    static std::string Describe(KIV::IRootView* view);

private:
    lumora::Hall& m_hall;
};

}  // namespace detail_host
