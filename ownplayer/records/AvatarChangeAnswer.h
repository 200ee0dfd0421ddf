#pragma once
#include <cstdint>

#include "platform/sdk/Record.h"

// The answer of the save-avatar and create-avatar protocols. Offsets are from the record's start.
struct AvatarChangeAnswer : ByteRecord<3972> {
    using Result = RecordField<uint16_t, 0>;
    using Sex = RecordField<int32_t, 3668>;
    using KeptWord = RecordField<uint16_t, 2064>;
    using NickName = RecordText<3792, 40>;
    using ModifyFlags = RecordField<uint32_t, 3872>;
    using Age = RecordField<uint32_t, 3876>;
    using PhotoWord = RecordField<uint32_t, 3880>;
    using RegionId1 = RecordField<uint32_t, 3912>;
    using RegionId2 = RecordField<uint32_t, 3916>;
    using CityId = RecordField<uint32_t, 3920>;
    using RegionValue4 = RecordField<uint16_t, 3928>;
    using RegionValue5 = RecordField<uint8_t, 3930>;
    using RegionValue6 = RecordField<uint8_t, 3931>;
    using RegionFlags = RecordField<uint16_t, 3932>;
    using RegionValue7 = RecordField<int8_t, 3934>;
    using SourceMarker = RecordField<uint8_t, 3935>;
    using FaceWord = RecordField<uint32_t, 3936>;
    using HistoryCount = RecordField<int32_t, 3940>;

    static constexpr size_t kAvatarPartOffset = 4;
    static constexpr size_t kAvatarPartSize = 3668;
    static constexpr size_t kKeptBlockOffset = 2068;
    static constexpr size_t kKeptBlockSize = 1600;
    static constexpr size_t kGameFeelingOffset = 3684;
    static constexpr size_t kHistoryOffset = 3944;
    static constexpr int32_t kMaxHistory = 7;
    static constexpr uint8_t kOwnMarker = 'P';

    using AvatarPart = RecordBlock<kAvatarPartOffset, kAvatarPartSize>;
    using KeptBlock = RecordBlock<kKeptBlockOffset, kKeptBlockSize>;
    using GameFeeling = RecordBlock<kGameFeelingOffset, 108>;
    using History = RecordArray<uint32_t, kHistoryOffset, kMaxHistory>;

    // History count clamped to 0..7: an answer naming more keeps the first 7.
    int32_t HistoryCountInRecord() const;
    uint32_t HistoryId(int32_t index) const;
};
static_assert(sizeof(AvatarChangeAnswer) == 3972, "AvatarChangeAnswer ends after 7 history ids");
