#pragma once
// The hall's record of one player as a game room knows him (212 bytes, byte-packed: several
// fields sit at odd offsets, so everything is read through the record's memcpy accessors). Bytes
// not named here belong to the hall and are carried unchanged.
//
//   RoomPlayerInfo player;
//   std::memcpy(player.data(), hallRecord, RoomPlayerInfo::kSize);
//   uint32_t uin = player.Get<RoomPlayerInfo::Uin>();
//   int32_t faceType = player.FaceType(vipFetchState != 0);
#include <cstdint>
#include <string>

#include "platform/sdk/Record.h"

struct RoomPlayerInfo : ByteRecord<212> {
    using Uin = RecordField<uint32_t, 0>;
    using NickName = RecordText<6, 40>;
    using Gender = RecordField<uint8_t, 87>;
    using FlagWord = RecordField<uint32_t, 92>;
    using GameId = RecordField<uint16_t, 98>;
    using StatusDetail = RecordField<uint8_t, 100>;
    using StatusKind = RecordField<uint8_t, 101>;
    using LevelByte = RecordField<uint8_t, 102>;
    using OrganisationId = RecordField<uint16_t, 104>;
    using EscapeRate = RecordField<uint8_t, 107>;
    using WinRate = RecordField<uint8_t, 108>;
    using Score = RecordField<int32_t, 112>;
    using GameResults = RecordArray<uint32_t, 120, 3>;
    using EvaluationLevel = RecordField<int16_t, 176>;
    using CurrentEvaluationResults = RecordArray<uint32_t, 178, 3>;
    using TotalEvaluationResults = RecordArray<uint32_t, 190, 3>;
    using AlternativeFlagWord = RecordField<uint32_t, 204>;

    static constexpr uint8_t kMale = 'M';
    static constexpr uint32_t kFaceType1Flag = 0x02;
    static constexpr uint32_t kFaceType2Flag = 0x04;
    static constexpr uint32_t kHideUinFlag = 0x20;
    static constexpr uint32_t kVideoCertifiedFlag = 0x8000;

    // Face type of the flag word, or of the alternative word (used while the own-player
    // manager's VIP fetch state is not 0): 2 wins over 1.
    int32_t FaceType(bool useAlternativeFlagWord) const {
        const uint32_t word = useAlternativeFlagWord ? Get<AlternativeFlagWord>() : Get<FlagWord>();
        if (word & kFaceType2Flag) return 2;
        if (word & kFaceType1Flag) return 1;
        return 0;
    }
    bool IsMale() const { return Get<Gender>() == kMale; }
    bool HidesUin() const { return (Get<FlagWord>() & kHideUinFlag) != 0; }
    bool IsVideoCertified() const { return (Get<FlagWord>() & kVideoCertifiedFlag) != 0; }
    // The family the player belongs to: level byte << 16 | organisation id.
    uint32_t FamilyId() const { return (static_cast<uint32_t>(Get<LevelByte>()) << 16) | Get<OrganisationId>(); }
};
static_assert(sizeof(RoomPlayerInfo) == 212, "RoomPlayerInfo is 212 bytes");
static_assert(RoomPlayerInfo::NickName::kEnd == 86, "the nickname ends before the gender byte");
