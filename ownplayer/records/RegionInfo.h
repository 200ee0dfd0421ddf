#pragma once
#include <cstdint>

#include "platform/sdk/Record.h"

// The own region and profile-text block.
struct RegionInfo : ByteRecord<700> {
    using Flags = RecordField<uint16_t, 0>;
    using Text1 = RecordText<2, 64>;
    using Text2 = RecordText<130, 64>;
    using Text3 = RecordText<258, 64>;               // city name
    using Text4 = RecordText<514, 32>;
    using Text5 = RecordText<578, 16>;               // constellation
    using Text6 = RecordText<610, 16>;               // zodiac
    using Text7 = RecordText<642, 16>;               // blood type
    using RegionId1 = RecordField<uint32_t, 676>;    // country
    using RegionId2 = RecordField<uint32_t, 680>;    // province
    using CityId = RecordField<uint32_t, 684>;
    using Value4 = RecordField<uint16_t, 692>;
    using Value5 = RecordField<uint8_t, 694>;
    using Value6 = RecordField<uint8_t, 695>;
    using Value7 = RecordField<uint8_t, 696>;

    // Bits 0 and 1 of the flag word both set.
    bool IsValid() const { return (Get<Flags>() & 0x3) == 0x3; }
};
static_assert(sizeof(RegionInfo) == 700, "RegionInfo is 700 bytes");
