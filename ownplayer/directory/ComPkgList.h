#pragma once
// Component packages of a directory entry, filled by IDirReserveStringParser::GetComPkgList.
#include <cstdint>

#include "platform/sdk/Record.h"

struct ComPkgList : ByteRecord<1540> {
    static constexpr size_t kMaxItems = 256;
    using Count = RecordField<int32_t, 0>;
    static constexpr size_t kIdsOffset = 4;         // u16 ids[256]
    static constexpr size_t kVersionsOffset = 516;  // u32 versions[256]

    uint16_t GetId(size_t index) const;
    uint32_t GetVersion(size_t index) const;
    // Appends after the current count; false when the list is full.
    bool Append(uint16_t id, uint32_t version);
};
static_assert(sizeof(ComPkgList) == 1540, "ComPkgList is 1540 bytes");
