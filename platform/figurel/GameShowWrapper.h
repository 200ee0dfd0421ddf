#pragma once
// Stand-in of "Figurel.dll"'s avatar show (class 0x24001, IGameShowWrapper), offered through the
// Kelmar2.dll catalogue by figurel::RegisterGameShowClass. It draws nothing; every call of every
// show is recorded with the show's number (1 for the first made since the last
// ClearGameShowCalls), so a test can see which show was attached where and asked for what.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/Types.h"

namespace figurel {

struct GameShowCall {
    size_t show = 0;         // which show, numbered from 1 in order of creation
    std::string operation;   // "Create", "Attach", "Close", "ShowAvatar", "Value12", "Value28", "Size", "Release"
    HWND window = nullptr;   // Attach
    int32_t values[4] = {};  // Attach (a, b), ShowAvatar (x, y, uin, flag), Value12/28 (value), Size (w, h)
};

// Offers the class in the catalogue (again is harmless), or takes it away.
void RegisterGameShowClass();
void UnregisterGameShowClass();

const std::vector<GameShowCall>& GameShowCalls();
// The calls of one operation alone, in order.
std::vector<GameShowCall> GameShowCallsOf(const std::string& operation);
void ClearGameShowCalls();  // also restarts the show numbers
size_t LiveGameShowCount();

}  // namespace figurel
