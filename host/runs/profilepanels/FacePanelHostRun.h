#pragma once
// The face picker in the stand-in hall program. The player opens it (the caller's `open`, which
// clicks the own detail panel's change-face link: the hall's setting command reaches the
// self-setting panel manager); the run finds its window through the layout loader, has the hall's
// stand-in face provider answer a small face table (lists, pictures at hand and late, one failed),
// turns a page, picks a face, presses OK and tells what the player saw and what the own-player
// manager holds afterwards. It drives the window and the hall's services only, never the panel
// object. Used by lumora-host.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/IRootView.h"

namespace lumora {
class PredefinedImageSourceStandIn;
}

namespace facepanel_host {

// The faces the run puts into the provider: ids of the four lists (the game list spans two
// pages), the ids whose pictures arrive late and the one whose picture fails.
struct FaceTable {
    std::vector<int32_t> game, recommended, dynamic, classic;
    std::vector<int32_t> late;
    int32_t failed = -1;
};
FaceTable SampleFaceTable();

class FacePanelRun : public tour::Step {
public:
    explicit FacePanelRun(lumora::Hall& hall) : Step("face picker"), m_hall(hall) {}
    FacePanelRun(const FacePanelRun&) = delete;
    FacePanelRun& operator=(const FacePanelRun&) = delete;

    // Opens the panel with `open`, plays the choice and waits up to `milliseconds` for the save's
    // answer.
    void Run(const std::function<void()>& open, uint32_t milliseconds, const tour::Pump& pump);

    // What the window shows (UTF-8, a line each, indented by two).
    static std::string Describe(KIV::IRootView* view);

private:
    static void Seed(lumora::PredefinedImageSourceStandIn& faces, const FaceTable& table);

    lumora::Hall& m_hall;
};

}  // namespace facepanel_host
