#pragma once
#include <cstdint>

#include "platform/sdk/Record.h"

// The own-profile change request, copied whole into the save request.
struct ChangeAvatarInfo : ByteRecord<1984> {
    using Uin = RecordField<uint32_t, 0>;
    using Gender = RecordField<uint32_t, 8>;
    using ModifyMask = RecordField<uint32_t, 1040>;
    using GameFeeling = RecordText<1048, 51>;
    using NickName = RecordText<1152, 40>;
    using PhotoWord = RecordField<uint32_t, 1236>;
    using Age = RecordField<uint16_t, 1240>;
    using ExtendedFlags = RecordField<uint32_t, 1272>;
    using Constellation = RecordText<1850, 16>;
    using Zodiac = RecordText<1882, 16>;
    using BloodType = RecordText<1914, 16>;
    using CountryId = RecordField<uint32_t, 1948>;
    using ProvinceId = RecordField<uint32_t, 1952>;
    using CityId = RecordField<uint32_t, 1956>;
    using ConstellationIndex = RecordField<uint8_t, 1966>;
    using ZodiacIndex = RecordField<uint8_t, 1967>;
    using BloodTypeIndex = RecordField<uint8_t, 1968>;
    using SourceMarker = RecordField<uint8_t, 1972>;
    using FaceWord = RecordField<uint32_t, 1976>;
    using RealFaceId = RecordField<uint32_t, 1980>;

    // Modify-mask bits.
    static constexpr uint32_t kModifyGender = 0x3;
    static constexpr uint32_t kModifyNickName = 0x4;
    static constexpr uint32_t kModifyGameFeeling = 0x8;
    static constexpr uint32_t kModifyExtended = 0x10;
    static constexpr uint32_t kModifyAge = 0x20;
    static constexpr uint32_t kModifyPhotoType = 0x100;
    static constexpr uint32_t kModifyFaceType = 0x1000;
    static constexpr uint32_t kModifyFaceId = 0x2000;
};
static_assert(sizeof(ChangeAvatarInfo) == 1984, "ChangeAvatarInfo is 1984 bytes");

// Result codes of profile changes.
constexpr uint32_t kChangeResultTimeout = 0x10001;
constexpr uint32_t kChangeResultNoClient = 0x10004;
constexpr uint32_t kChangeResultBusy = 0x10010;
constexpr uint32_t kChangeResultPhotoRefused = 0x10011;
