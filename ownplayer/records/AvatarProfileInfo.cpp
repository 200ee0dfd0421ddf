#include "ownplayer/records/AvatarProfileInfo.h"

#include <cstring>

uint32_t AvatarProfileInfo::WornItemId(uint16_t index) const {
    uint32_t id = 0;
    if (index < kMaxWornItems) std::memcpy(&id, data() + kWornItemsOffset + index * kWornItemSize, 4);
    return id;
}
