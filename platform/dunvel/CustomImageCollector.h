#pragma once
// Stand-in of "CAAddins\Dunvel.dll": the custom-face collector (class 0x8012), offered through
// the Kelmar2.dll catalogue. Tests put image bytes under a player and kind, and tell the live
// collectors when data has arrived; every data request is recorded.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dunvel {

struct ImageRequest {
    uint32_t uin;
    uint32_t ownerUin;
    uint32_t kind;
};

// Offers the classes in the catalogue (the collector and the room VIP object of RoomVipInfo.h;
// again is harmless), or takes them away.
void RegisterClasses();
void UnregisterClasses();

void SetImageData(uint32_t uin, uint32_t kind, std::vector<uint8_t> bytes);
void ClearImageData();
// Fires OnCustomImageReady on every live collector.
void NotifyImageReady(uint32_t uin, uint32_t kind, int32_t ok);

const std::vector<ImageRequest>& Requests();
void ClearRequests();
size_t LiveCollectorCount();

}  // namespace dunvel
