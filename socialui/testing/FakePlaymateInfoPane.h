#pragma once
// The playmate info pane (0x9088) as the context menu and the list views see it: keeps each
// ShowPlaymateInfo with its playmate and point and each refresh; answers the shown UIN the test
// sets; the rest does nothing.
#include <vector>

#include "platform/testkit/FakeObject.h"
#include "socialui/interfaces/IPlaymateInfoPanelDisplay.h"

namespace socialuitesting {

class FakePlaymateInfoPane final
    : public testkit::FakeObject<IPlaymateInfoPanelDisplay, kPlaymateInfoPaneDisplayClassId> {
public:
    struct Shown {
        ISNSPlaymate* playmate;
        int32_t x;
        int32_t y;
    };
    bool Initialize(HWND, ISkinDlg*, ISNSGameProxy*) override { return true; }
    void Uninitialize() override {}
    void ShowPlaymateInfo(ISNSPlaymate* playmate, int32_t x, int32_t y, int32_t) override {
        shown.push_back({playmate, x, y});
    }
    void RefreshPlaymateInfo(ISNSPlaymate* playmate) override { refreshed.push_back(playmate); }
    void HideBriefPanel() override {}
    uint32_t GetShownUin() override { return shownUin; }
    void HideBriefPanelIfMouseAway() override {}
    int32_t OnRegister() override { return 1; }

    std::vector<Shown> shown;
    std::vector<ISNSPlaymate*> refreshed;  // each RefreshPlaymateInfo
    uint32_t shownUin = 0;                 // what GetShownUin answers
};

}  // namespace socialuitesting
