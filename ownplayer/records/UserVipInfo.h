/*
 * Names the byte offsets of a 4836-byte answer so that its fields can be read from the raw record
 * by type. It holds no logic: a header of single fields is followed by a run of equally sized
 * items.
 */
#pragma once
#include <cstdint>

#include "platform/sdk/Record.h"

// The answer record of the fetch-user-VIP-info protocol; the own VIP helper reads it.
struct UserVipInfo : ByteRecord<4836> {
    using GrowthValue = RecordField<int32_t, 8>;
    using ExtraValue = RecordField<int32_t, 12>;
    using RecordDate = RecordField<uint32_t, 16>;
    using VipLevel = RecordField<int32_t, 20>;
    using GrowthSpeed = RecordField<int32_t, 24>;
    using ShortValue = RecordField<uint16_t, 28>;
    using MemberFlag = RecordField<uint8_t, 30>;
    using BaseStart = RecordField<uint32_t, 32>;
    using BaseEnd = RecordField<uint32_t, 36>;
    using BaseDaysLeft = RecordField<int32_t, 40>;
    using LuxuryFlag = RecordField<uint8_t, 44>;
    using LuxuryStart = RecordField<uint32_t, 48>;
    using LuxuryEnd = RecordField<uint32_t, 52>;
    using LuxuryDaysLeft = RecordField<int32_t, 56>;
    using ExpandedFlag = RecordField<uint8_t, 60>;
    using ExpandedStart = RecordField<uint32_t, 64>;
    using ExpandedEnd = RecordField<uint32_t, 68>;
    using ExpandedDaysLeft = RecordField<int32_t, 72>;
    using AnnualFlag = RecordField<uint8_t, 76>;
    using NoAnnualFlag = RecordField<uint8_t, 77>;
    using YearBeginDate = RecordField<uint32_t, 80>;
    using YearEndDate = RecordField<uint32_t, 84>;
    using AnnualDaysLeft = RecordField<int32_t, 88>;
    using AnnualDayCount = RecordField<int32_t, 92>;
    using ItemCount = RecordField<int32_t, 96>;
    // Item n starts at 100 + 148 * n, so the last one, 31, starts at 4688 and ends at 4836, the
    // record's end. Code that steps through the items needs ItemCount within 0..32 first, as the
    // field is a plain signed word.
    static constexpr size_t kItemsOffset = 100;
    static constexpr size_t kItemSize = 148;
    static constexpr size_t kMaxItems = 32;
};
// Fields are found by byte offset, so the size must not drift.
static_assert(sizeof(UserVipInfo) == 4836, "UserVipInfo is 4836 bytes");
static_assert(UserVipInfo::kItemsOffset + UserVipInfo::kItemSize * UserVipInfo::kMaxItems <= 4836, "items fit");
