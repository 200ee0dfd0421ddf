#pragma once
// Stand-in of the game-score view of "Trindle.dll" (class 0x22005, IGameScoreView), offered
// through the Kelmar2.dll catalogue by trindle::RegisterGameScoreView. Nothing is drawn: each view
// records its creation, Initialize with the owner window, every ShowGameScore with its UIN and its
// release.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/Types.h"

namespace trindle {

struct GameScoreCall {
    size_t view = 0;        // which view, numbered from 1 in order of creation
    std::string operation;  // "Create", "Initialize", "Show", "Release"
    HWND owner = nullptr;   // Initialize
    uint32_t uin = 0;       // Show
};

// Offers the class in the catalogue (again is harmless), or takes it away.
void RegisterGameScoreView();
void UnregisterGameScoreView();

const std::vector<GameScoreCall>& GameScoreCalls();
void ClearGameScoreCalls();  // also restarts the view numbers
size_t LiveGameScoreViewCount();

}  // namespace trindle
