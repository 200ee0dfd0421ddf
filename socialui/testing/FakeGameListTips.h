#pragma once
// The game-list tip (0x9073) and the context menu (0x9076) as the list views see them: each
// keeps what it was asked (the tip's shows with playmate and point and its hides; the menu's
// preparations with playmate and group and the commands handed back).
#include <vector>

#include "platform/testkit/FakeObject.h"
#include "socialui/interfaces/ISNSContextMenu.h"
#include "socialui/interfaces/ISNSGameListTips.h"

namespace socialuitesting {

class FakeGameListTips final : public testkit::FakeObject<ISNSGameListTips, kSNSGameListTipsClassId> {
public:
    struct Shown {
        ISNSPlaymate* playmate;
        int32_t x, y;
    };
    bool Initialize(ISkinDlg*, ISNSCrossQuery*) override { return true; }
    void ShowTips(ISNSPlaymate* playmate, int32_t x, int32_t y) override { shown.push_back({playmate, x, y}); }
    void HideTips() override { ++hides; }
    int32_t OnRegister() override { return 1; }
    std::vector<Shown> shown;
    int32_t hides = 0;
};

class FakeContextMenu final : public testkit::FakeObject<ISNSContextMenu, kSNSContextMenuClassId> {
public:
    struct Prepared {
        ISNSPlaymate* playmate;
        int32_t group;
    };
    bool Initialize(HWND, ISNSCrossQuery*, ISNSGameProxy*, IPlaymateInfoPanelDisplay*) override { return true; }
    bool PrepareMenu(ISNSPlaymate* playmate, ISkinMenu** menu, int32_t groupId) override {
        prepared.push_back({playmate, groupId});
        if (menu) *menu = answer;
        return answer != nullptr;
    }
    void ResponseContextMenuEvent(uint32_t commandId, int32_t x) override { commands.push_back({commandId, x}); }
    int32_t OnRegister() override { return 1; }
    std::vector<Prepared> prepared;
    std::vector<std::pair<uint32_t, int32_t>> commands;
    ISkinMenu* answer = nullptr;  // the menu PrepareMenu hands out
};

}  // namespace socialuitesting
