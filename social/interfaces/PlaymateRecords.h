#pragma once
// Records of one playmate: its base data, its status push and the games it is in.
#include <cstdint>

#include "platform/sdk/Record.h"

// The playmate's base data as the caller hands it over (and as the report push carries it, one
// 176-byte entry each). Nicks may fill all 40 units without a terminator.
struct PlaymateInfo : ByteRecord<176> {
    using Uin = RecordField<uint32_t, 0>;
    using Flags = RecordField<uint32_t, 4>;
    using RelationFlags = RecordField<uint32_t, 8>;
    using FaceCode = RecordField<uint16_t, 12>;
    using SocialNick = RecordText<14, 40>;
    using TelluNick = RecordText<94, 40>;
};
static_assert(sizeof(PlaymateInfo) == 176, "PlaymateInfo is 176 bytes");

// One game the player is in.
struct GameStatusEntry : ByteRecord<12> {
    using DirKey1 = RecordField<uint16_t, 0>;
    using GameId = RecordField<int16_t, 2>;
    using Word4 = RecordField<uint16_t, 4>;
    using DirKey2 = RecordField<uint16_t, 6>;
    using TableNumber = RecordField<int16_t, 8>;
    using Byte10 = RecordField<uint8_t, 10>;
    using StateKind = RecordField<uint8_t, 11>;
};
static_assert(sizeof(GameStatusEntry) == 12, "GameStatusEntry is 12 bytes");

constexpr int kMaxGameStatusEntries = 10;

// A status push: the status word carries validity bits 0x4000, 0x8000 and 0x2000.
struct StatusRecord : ByteRecord<128> {
    using Uin = RecordField<uint32_t, 0>;
    using Status = RecordField<uint16_t, 4>;
    using Count = RecordField<int16_t, 6>;
    using Entries = RecordBlock<8, 120>;
};
static_assert(sizeof(StatusRecord) == 128, "StatusRecord is 128 bytes");

// A game list answer; only the first ten entries are read, so the record stops there.
struct GameStatusList : ByteRecord<126> {
    using Uin = RecordField<uint32_t, 0>;
    using Count = RecordField<uint16_t, 4>;
    using Entries = RecordBlock<6, 120>;
};
static_assert(sizeof(GameStatusList) == 126, "GameStatusList is 126 bytes");

// One game with its texts, for the social user interface.
struct GameStatusDetail : ByteRecord<1068> {
    using Entry = RecordBlock<0, 12>;
    using PlaceText = RecordText<12, 260>;
    using GameName = RecordText<532, 256>;
    using StateText = RecordText<1044, 12>;
};
static_assert(sizeof(GameStatusDetail) == 1068, "GameStatusDetail is 1068 bytes");

struct GameStatusDetailList : ByteRecord<2 + 10 * 1068> {
    using Count = RecordField<uint16_t, 0>;
    using Details = RecordBlock<2, 10 * 1068>;
    static constexpr size_t kDetailOffset = 2;
};
static_assert(sizeof(GameStatusDetailList) == 10682, "GameStatusDetailList is 10682 bytes");

constexpr int kMaxGroupRecordUins = 400;

// One playmate group as the relationship fetch answer carries it and as a group is set up from.
// The count is the sender's word: a reader clamps it to 0..kMaxGroupRecordUins.
struct GroupRecord : ByteRecord<1704> {
    using GroupId = RecordField<uint16_t, 0>;
    using Count = RecordField<int16_t, 2>;
    using Uins = RecordArray<uint32_t, 4, kMaxGroupRecordUins>;
    using Name = RecordText<1604, 50>;
};
static_assert(sizeof(GroupRecord) == 1704, "GroupRecord is 1704 bytes");
