#include "ownplayer/records/AvatarChangeAnswer.h"

#include <cstring>

int32_t AvatarChangeAnswer::HistoryCountInRecord() const {
    const int32_t n = Get<HistoryCount>();
    if (n < 0) return 0;
    return n > kMaxHistory ? kMaxHistory : n;
}

uint32_t AvatarChangeAnswer::HistoryId(int32_t index) const {
    uint32_t id = 0;
    if (index >= 0 && index < kMaxHistory)
        std::memcpy(&id, data() + kHistoryOffset + static_cast<size_t>(index) * 4, 4);
    return id;
}
