/*
 * Reads the list answer's entries, holding the count and the index to the 256 places in the
 * record.
 */
#include "ownplayer/records/UserItemList.h"

#include <cstring>

int32_t UserItemList::EntryCountInRecord() const {
    const int32_t n = Get<EntryCount>();
    if (n < 0) return 0;
    return n > kMaxEntries ? kMaxEntries : n;
}

UserItemList::Entry UserItemList::EntryAt(int32_t index) const {
    Entry entry{0, 0, 0};
    // An index outside 0..255 gives an all-zero entry; the stored count is not consulted.
    if (index < 0 || index >= kMaxEntries) return entry;
    const uint8_t* p = data() + kEntriesOffset + static_cast<size_t>(index) * kEntrySize;
    std::memcpy(&entry.kind, p, 4);
    std::memcpy(&entry.value, p + 4, 4);
    std::memcpy(&entry.expiry, p + 8, 4);
    return entry;
}
