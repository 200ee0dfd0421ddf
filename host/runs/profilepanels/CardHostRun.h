#pragma once
// The brief player card in the stand-in hall program. The own card is the one the own-player
// area's hover opened: the run tells what it shows and clicks its nickname link, which opens the
// own detail panel. Then it makes a card of its own for another player from a card player record,
// as the playmate info pane does, tells what that card shows, clicks its close button and takes it
// down. It looks only at the windows and the hall's services. Used by lumora-host.
#include <cstdint>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/IRootView.h"

namespace card_host {

class CardRun : public tour::Step {
public:
    explicit CardRun(lumora::Hall& hall) : Step("brief card"), m_hall(hall) {}
    CardRun(const CardRun&) = delete;
    CardRun& operator=(const CardRun&) = delete;

    // The own card (when the hover opened one), then another player's card shown at (x, y).
    void Run(int32_t x, int32_t y, const tour::Pump& pump);

    // What a card window shows (UTF-8, a line each, indented by two).
    static std::string Describe(KIV::IRootView* view);

private:
    void RunOwnCard(const tour::Pump& pump);
    void RunOtherCard(int32_t x, int32_t y, const tour::Pump& pump);

    lumora::Hall& m_hall;
};

}  // namespace card_host
