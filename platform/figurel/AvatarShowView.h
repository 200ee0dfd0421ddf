#pragma once
// Stand-in of "Figurel.dll": the avatar-show view (class 0x24005, IAvatarShowView), offered through
// the Kelmar2.dll catalogue by figurel::RegisterClasses. It draws nothing; every call of every
// view is recorded with the view's number (1 for the first view made since the last
// ClearAvatarShowCalls), so a test can see which view was placed where and asked for what.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/Types.h"

namespace figurel {

struct AvatarShowCall {
    size_t view = 0;        // which view, numbered from 1 in order of creation
    std::string operation;  // "Create", "SetParentWindow", "ShowPicture", "Stop", "Release"
    HWND parent = nullptr;  // SetParentWindow
    uint32_t uin = 0;       // ShowPicture's four values
    uint32_t zone = 0;
    int32_t kind = 0;
    int32_t option = 0;
};

// Offers the class in the catalogue (again is harmless), or takes it away.
void RegisterClasses();
void UnregisterClasses();

const std::vector<AvatarShowCall>& AvatarShowCalls();
// The ShowPicture calls alone, in order.
std::vector<AvatarShowCall> ShowPictureCalls();
void ClearAvatarShowCalls();  // also restarts the view numbers
size_t LiveAvatarShowCount();

}  // namespace figurel
