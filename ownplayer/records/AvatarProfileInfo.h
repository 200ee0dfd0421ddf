#pragma once
#include <cstdint>

#include "platform/sdk/Record.h"

// The avatar profile (protocol 167) kept by the personal-resource client. Offsets are from the
// record's start; the avatar part runs from 8 for 3668 bytes.
struct AvatarProfileInfo : ByteRecord<9400> {
    using Result = RecordField<int16_t, 0>;
    using Uin = RecordField<uint32_t, 8>;
    using WornCount = RecordField<uint16_t, 16>;
    using KeptWord = RecordField<uint16_t, 2068>;  // never overwritten by save answers
    using Sex = RecordField<int32_t, 3672>;
    // The region as other players' profiles show it (inside the region block).
    using RegionText = RecordText<8806, 64>;
    using NickName = RecordText<9248, 40>;
    using GlimvigorAmount = RecordField<int64_t, 9328>;
    using Age = RecordField<int16_t, 9336>;
    using VipFlag = RecordField<uint32_t, 9344>;
    using VipStatusBits = RecordField<uint8_t, 9348>;
    using AnnualFlag = RecordField<uint32_t, 9352>;
    using VipLevel = RecordField<uint16_t, 9356>;

    static constexpr size_t kAvatarPartOffset = 8;
    static constexpr size_t kAvatarPartSize = 3668;
    static constexpr size_t kWornItemsOffset = 20;
    static constexpr size_t kWornItemSize = 8;
    static constexpr uint16_t kMaxWornItems = 256;
    static constexpr size_t kKeptBlockOffset = 2072;
    static constexpr size_t kKeptBlockSize = 1600;
    static constexpr size_t kGameFeelingOffset = 8440;
    static constexpr size_t kRegionOffset = 8548;
    static constexpr size_t kPlatLevelOffset = 9360;

    using AvatarPart = RecordBlock<kAvatarPartOffset, kAvatarPartSize>;
    using KeptBlock = RecordBlock<kKeptBlockOffset, kKeptBlockSize>;
    using GameFeeling = RecordBlock<kGameFeelingOffset, 108>;
    using Region = RecordBlock<kRegionOffset, 700>;

    uint32_t WornItemId(uint16_t index) const;
};
static_assert(sizeof(AvatarProfileInfo) == 9400, "AvatarProfileInfo is 9400 bytes");
static_assert(AvatarProfileInfo::kWornItemsOffset + 256 * 8 == 2068, "worn items end at the kept word");
static_assert(AvatarProfileInfo::kAvatarPartOffset + AvatarProfileInfo::kAvatarPartSize == 3676, "avatar part");
static_assert(AvatarProfileInfo::kRegionOffset + 700 == 9248, "region block ends at the nickname");
