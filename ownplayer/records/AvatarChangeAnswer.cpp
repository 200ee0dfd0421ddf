#include "ownplayer/records/AvatarChangeAnswer.h"

int32_t AvatarChangeAnswer::HistoryCountInRecord() const {
    const int32_t n = Get<HistoryCount>();
    if (n < 0) return 0;
    return n > kMaxHistory ? kMaxHistory : n;
}

uint32_t AvatarChangeAnswer::HistoryId(int32_t index) const {
    return index >= 0 ? GetAt<History>(static_cast<size_t>(index)) : 0;
}
