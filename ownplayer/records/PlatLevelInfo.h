#pragma once
#include <cstdint>

#include "platform/sdk/Record.h"

// The own platform-level record (the notice block), refilled from common notices.
struct PlatLevelInfo : ByteRecord<32> {
    using Experience = RecordField<uint32_t, 0>;
    using Level = RecordField<uint16_t, 4>;
    using LevelStart = RecordField<uint32_t, 8>;
    using NextLevel = RecordField<uint32_t, 12>;
};
static_assert(sizeof(PlatLevelInfo) == 32, "PlatLevelInfo is 32 bytes");
