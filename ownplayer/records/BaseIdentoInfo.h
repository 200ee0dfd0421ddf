#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdk/Record.h"

// One 48-byte entry of the detail record's item table.
struct BaseIdentoItem : ByteRecord<48> {
    using Id = RecordField<uint16_t, 0>;
    using ShortValue = RecordField<int16_t, 28>;
    using Value = RecordField<uint32_t, 44>;
};
static_assert(sizeof(BaseIdentoItem) == 48, "BaseIdentoItem is 48 bytes");

// The own detail record, answer of the base self-info protocol (159). Its size word is 16 bits.
struct BaseIdentoInfo : ByteRecord<17088> {
    using SizeWord = RecordField<uint16_t, 0>;
    using Result = RecordField<int16_t, 2>;
    using ItemCount = RecordField<int32_t, 8>;
    using Value12 = RecordField<int32_t, 12>;
    using DetailValue1 = RecordField<int32_t, 16>;
    using DetailValue2 = RecordField<int32_t, 20>;
    using StateValue = RecordField<uint32_t, 24>;
    using NewbieWord = RecordField<uint32_t, 28>;
    using Value64 = RecordField<uint64_t, 40>;
    using NameText = RecordText<204, 134>;  // messenger name U+001E nickname
    using FlagWord = RecordField<uint32_t, 472>;
    using SecondFlagWord = RecordField<uint32_t, 476>;
    using BirthYear = RecordField<uint8_t, 520>;  // year - 1900, 0 = not given
    using ServerTime = RecordField<uint32_t, 4648>;
    using SmallSettings = RecordField<uint32_t, 16944>;
    using CoinCount = RecordField<uint32_t, 17044>;
    using HistoryCount = RecordField<int32_t, 17056>;

    static constexpr size_t kItemsOffset = 4656;
    static constexpr size_t kItemSize = 48;
    static constexpr int32_t kMaxItems = 256;
    static constexpr size_t kVipBlockOffset = 16952;
    static constexpr size_t kVipBlockSize = 48;
    static constexpr size_t kBlock12Offset = 17000;
    static constexpr size_t kSelfFamilyInfoOffset = 17012;
    static constexpr size_t kSelfFamilyInfoSize = 32;
    static constexpr size_t kHistoryOffset = 17060;
    static constexpr int32_t kMaxHistory = 7;

    using Items = RecordArray<BaseIdentoItem, kItemsOffset, kMaxItems>;
    using VipBlock = RecordBlock<kVipBlockOffset, kVipBlockSize>;
    using Block12 = RecordBlock<kBlock12Offset, 12>;
    using SelfFamilyInfo = RecordBlock<kSelfFamilyInfoOffset, kSelfFamilyInfoSize>;
    using History = RecordArray<uint32_t, kHistoryOffset, kMaxHistory>;

    // Flag-word bits.
    static constexpr uint32_t kHasPhotoBit = 25;
    static constexpr uint32_t kCertifiedBit = 26;
    static constexpr uint32_t kPhotoVisible1Bit = 27;
    static constexpr uint32_t kPhotoVisible2Bit = 28;
    static constexpr uint32_t kFlag30Bit = 30;
    // Second flag-word bits.
    static constexpr uint32_t kFaceType1Bit = 28;
    static constexpr uint32_t kFaceType2Bit = 29;

    // A received record has a non-zero size word; the kept record's zero word means "not arrived".
    bool HasArrived() const { return Get<SizeWord>() != 0; }

    // A received record is taken only with a non-zero size word and counts its tables can hold.
    bool CountsAreValid() const;

    // Item count clamped to the table: a count outside 0..256 reads nothing past the table.
    int32_t ItemCountInRecord() const;
    BaseIdentoItem Item(int32_t index) const;
    // History count clamped to 0..7.
    int32_t HistoryCountInRecord() const;
    uint32_t HistoryId(int32_t index) const;
    // Writes the ids the history holds (at most 7 of count) and their number as the history
    // count; answers that number.
    int32_t SetHistory(const uint32_t* ids, int32_t count);

    // The nickname after the first U+001E of the name text, when it is not empty and shorter
    // than 40 units.
    std::optional<std::u16string> NickNameFromText() const;

    // Age for the local calendar year of the server time; nullopt when no birth year is given.
    std::optional<int32_t> AgeInYear(int32_t calendarYear) const;

    // First entry with that id; nullopt for id 0 or no match.
    std::optional<BaseIdentoItem> FindEntry(uint16_t id) const;
};
static_assert(sizeof(BaseIdentoInfo) == 17088, "BaseIdentoInfo is 17088 bytes");
static_assert(BaseIdentoInfo::kItemsOffset + 256 * 48 == 16944, "item table ends at the settings word");
static_assert(sizeof(BaseIdentoItem) == BaseIdentoInfo::kItemSize, "the item table holds whole entries");
static_assert(BaseIdentoInfo::kHistoryOffset + 7 * 4 == 17088, "history ends at the record's end");
