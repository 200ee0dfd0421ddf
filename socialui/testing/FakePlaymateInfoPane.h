#pragma once
// The playmate info pane (0x9088) as the context menu and the list views see it: keeps each
// ShowPlaymateInfo with its playmate and point; the rest does nothing.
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
    void RefreshPlaymateInfo(ISNSPlaymate*) override {}
    void HideBriefPanel() override {}
    uint32_t GetShownUin() override { return 0; }
    void HideBriefPanelIfMouseAway() override {}
    int32_t OnRegister() override { return 1; }

    std::vector<Shown> shown;
};

}  // namespace socialuitesting
