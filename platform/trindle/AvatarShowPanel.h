#pragma once
// Stand-in of "Trindle.dll": the avatar panel (class 0x22004, IAvatarShowPanel), offered through
// the Kelmar2.dll catalogue by trindle::RegisterAvatarPanelClass. It draws nothing: every call
// of every panel is recorded with the panel's number and its arguments, and a test plays the
// user clicking an avatar with FireAvatarPanelEvent.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/Types.h"

namespace trindle {

struct AvatarPanelCall {
    size_t panel = 0;       // which panel, numbered from 1 in order of creation
    std::string operation;  // "Create", "CreatePanel", "ShowAvatar", "DestroyPanel", "Release"
    HWND parent = nullptr;  // CreatePanel
    RECT rect;              // CreatePanel (all 0 for a null rectangle)
    uint32_t uin = 0;       // ShowAvatar's three values
    int32_t flagA = 0;
    int32_t flagB = 0;
};

// Offers the class in the catalogue (again is harmless), or takes it away.
void RegisterAvatarPanelClass();
void UnregisterAvatarPanelClass();

const std::vector<AvatarPanelCall>& AvatarPanelCalls();
// The calls of one operation alone, in order.
std::vector<AvatarPanelCall> AvatarPanelCallsOf(const std::string& operation);
void ClearAvatarPanelCalls();  // also restarts the panel numbers
size_t LiveAvatarPanelCount();

// The events a panel fires (IAvatarShowPanelEvent operations 1, 2 and 3).
enum class AvatarPanelEvent { Click, Loaded, DoubleClick };
// Every live panel that has shown an avatar and was not destroyed fires the event with its
// UIN (a click at 10, 10 with the left button; Loaded with ok 1); panel 0 means all of them, else
// only that panel. Listeners may release panels meanwhile. Answers how many fired.
size_t FireAvatarPanelEvent(AvatarPanelEvent event, size_t panel = 0);

}  // namespace trindle
