#pragma once
// Stand-in of the room VIP object of "CAAddins\Dunvel.dll" (class 0x1000013), offered through the
// Kelmar2.dll catalogue by dunvel::RegisterClasses. It reads the four values as (VIP level, VIP
// flags, annual-fee flag, unused): a level above 0 shows "Res\roomvip\vip_<level>.png", gray
// ("vip_<level>_gray.png") unless bit 0 of the flags is set; an annual-fee flag other than 0
// shows "Res\roomvip\annual.png". Tooltips and links name the level; every call is recorded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dunvel {

struct RoomVipCall {
    std::string operation;         // "Initialize", "SetPlayerValues", "GetVipUrl", "ExecuteUrl", ...
    std::vector<int32_t> numbers;  // the values, or the kind of a link
    std::u16string text;           // the link run
};

// The room VIP class alone in the catalogue; dunvel::RegisterClasses offers it with the others.
void RegisterRoomVipClass();
void UnregisterRoomVipClass();

const std::vector<RoomVipCall>& RoomVipCalls();
void ClearRoomVipCalls();
// Initialize answers 0 while set.
void SetRoomVipInitializeFails(bool fails);
size_t LiveRoomVipCount();

}  // namespace dunvel
