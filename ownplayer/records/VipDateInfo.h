#pragma once
#include <cstdint>

#include "platform/sdk/Record.h"

// The VIP date snapshot (taken from the detail record's VIP block or filled by the VIP helper).
struct VipDateInfo : ByteRecord<48> {
    using StartTime = RecordField<uint32_t, 0>;
    using EndTime = RecordField<uint32_t, 4>;
    using YearBeginDate = RecordField<uint32_t, 8>;
    using YearEndDate = RecordField<uint32_t, 12>;
    using GrowthSpeed = RecordField<int32_t, 16>;
    using HighestGrowthSpeed = RecordField<int32_t, 20>;
    using LuxuryStartTime = RecordField<uint64_t, 24>;
    using LuxuryEndTime = RecordField<uint64_t, 32>;
    using ExtraValue = RecordField<uint16_t, 40>;
};
static_assert(sizeof(VipDateInfo) == 48, "VipDateInfo is 48 bytes");
