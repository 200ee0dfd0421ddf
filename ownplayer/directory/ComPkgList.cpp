/*
 * Reads and appends pairs of id and version, kept in two parallel arrays inside one flat byte
 * record and addressed by offset.
 */
#include "ownplayer/directory/ComPkgList.h"

#include <cstring>

uint16_t ComPkgList::GetId(size_t index) const {
    uint16_t id = 0;
    // The limit is the capacity, not the count, so a slot past the count returns whatever bytes it
    // holds.
    if (index < kMaxItems) std::memcpy(&id, bytes.data() + kIdsOffset + index * 2, 2);
    return id;
}

uint32_t ComPkgList::GetVersion(size_t index) const {
    uint32_t version = 0;
    if (index < kMaxItems) std::memcpy(&version, bytes.data() + kVersionsOffset + index * 4, 4);
    return version;
}

bool ComPkgList::Append(uint16_t id, uint32_t version) {
    const int32_t count = Get<Count>();
    // A count the caller left out of range is not trusted as an index.
    if (count < 0 || static_cast<size_t>(count) >= kMaxItems) return false;
    // With a count of 2 the id goes to byte 4 + 2 * 2 = 8 and the version to 516 + 2 * 4 = 524.
    std::memcpy(bytes.data() + kIdsOffset + static_cast<size_t>(count) * 2, &id, 2);
    std::memcpy(bytes.data() + kVersionsOffset + static_cast<size_t>(count) * 4, &version, 4);
    Set<Count>(count + 1);
    return true;
}
