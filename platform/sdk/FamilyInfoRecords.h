#pragma once
// The records of family (guild) information that pass between the module's family-info cache,
// its server client, the family protocol handler of Ulvent.dll and the store of Pindor.dll.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdk/Record.h"

// One family's descriptive record, handed out by copy.
struct FamilyInfoRecord : ByteRecord<356> {
    using Wire4 = RecordField<uint32_t, 0>;        // fourth 32-bit value on the wire, kept
    using FamilyId = RecordField<uint32_t, 4>;     // the cache's key
    using Wire2 = RecordField<uint32_t, 8>;        // kept
    using Wire3 = RecordField<uint32_t, 12>;       // kept
    using Name = RecordText<16, 128>;              // flagged families carry a prefix in front
    using SecondText = RecordText<272, 32>;        // kept
    using Optional16 = RecordField<uint16_t, 336>; // kept; 0 when the wire record ends early
    using Optional32 = RecordField<uint32_t, 340>; // kept
    using TribeFlag = RecordField<uint16_t, 344>;  // 1 marks a tribe
    using Fund = RecordField<uint32_t, 348>;       // compared with the hall's minimum
    using FundFlag = RecordField<uint32_t, 352>;   // 1: fund below the minimum (never for a tribe)
};
static_assert(sizeof(FamilyInfoRecord) == 356, "FamilyInfoRecord is 356 bytes");

// The families' position (rank) names; count 0 means no table is loaded.
struct FamilyPositionTable : ByteRecord<4604> {
    static constexpr int32_t kCapacity = 100;
    static constexpr size_t kNameUnits = 20;
    using Count = RecordField<int32_t, 0>;         // valid 1 to 100
    static constexpr size_t kIdsOffset = 4;        // u32[100]
    static constexpr size_t kValuesOffset = 404;   // u16[100], kept
    static constexpr size_t kNamesOffset = 604;    // char16_t[100][20]

    // Indexed fields; an index outside 0..99 reads 0 (or an empty name) and writes nothing.
    uint32_t PositionId(int32_t i) const { return ReadAt<uint32_t>(i, kIdsOffset); }
    void SetPositionId(int32_t i, uint32_t id) { WriteAt<uint32_t>(i, kIdsOffset, id); }
    uint16_t Value(int32_t i) const { return ReadAt<uint16_t>(i, kValuesOffset); }
    void SetValue(int32_t i, uint16_t value) { WriteAt<uint16_t>(i, kValuesOffset, value); }
    // The name's units up to its terminator, at most 20.
    std::u16string PositionName(int32_t i) const {
        std::u16string name;
        if (!InRange(i)) return name;
        for (size_t u = 0; u < kNameUnits; ++u) {
            char16_t unit;
            std::memcpy(&unit, bytes.data() + NameOffset(i) + u * 2, 2);
            if (!unit) break;
            name.push_back(unit);
        }
        return name;
    }
    // Cut to 19 units and terminated.
    void SetPositionName(int32_t i, const std::u16string& name) {
        if (!InRange(i)) return;
        std::memset(bytes.data() + NameOffset(i), 0, kNameUnits * 2);
        const size_t n = name.size() < kNameUnits - 1 ? name.size() : kNameUnits - 1;
        if (n) std::memcpy(bytes.data() + NameOffset(i), name.data(), n * 2);
    }
    char16_t* NameField(int32_t i) {
        return InRange(i) ? reinterpret_cast<char16_t*>(bytes.data() + NameOffset(i)) : nullptr;
    }

    static bool InRange(int32_t i) { return i >= 0 && i < kCapacity; }
    static size_t NameOffset(int32_t i) { return kNamesOffset + static_cast<size_t>(i) * kNameUnits * 2; }

private:
    template <class T>
    T ReadAt(int32_t i, size_t base) const {
        T value{};
        if (InRange(i)) std::memcpy(&value, bytes.data() + base + static_cast<size_t>(i) * sizeof(T), sizeof(T));
        return value;
    }
    template <class T>
    void WriteAt(int32_t i, size_t base, T value) {
        if (InRange(i)) std::memcpy(bytes.data() + base + static_cast<size_t>(i) * sizeof(T), &value, sizeof(T));
    }
};
static_assert(sizeof(FamilyPositionTable) == 4604, "FamilyPositionTable is 4604 bytes");

// One asked-for family of a request.
struct FamilyInfoRequestItem : ByteRecord<12> {
    using FamilyId = RecordField<uint32_t, 0>;
    using Reserved = RecordField<uint32_t, 4>;
    using ServerId = RecordField<uint16_t, 8>;     // filled by the server client when it sends
    using Reserved2 = RecordField<uint16_t, 10>;
};
static_assert(sizeof(FamilyInfoRequestItem) == 12, "FamilyInfoRequestItem is 12 bytes");

// A request of 1 to 100 families.
struct FamilyInfoRequest : ByteRecord<1208> {
    static constexpr int16_t kCapacity = 100;
    static constexpr size_t kItemsOffset = 8;
    using Tag = RecordField<uint32_t, 0>;          // the caller's value, back with the answer
    using Count = RecordField<int16_t, 4>;
    using Reserved = RecordField<uint16_t, 6>;

    // An index outside 0..99 answers a zero item and writes nothing.
    FamilyInfoRequestItem Item(int32_t i) const {
        FamilyInfoRequestItem item;
        if (i >= 0 && i < kCapacity) std::memcpy(item.data(), bytes.data() + ItemOffset(i), item.size());
        return item;
    }
    void SetItem(int32_t i, const FamilyInfoRequestItem& item) {
        if (i >= 0 && i < kCapacity) std::memcpy(bytes.data() + ItemOffset(i), item.data(), item.size());
    }
    static size_t ItemOffset(int32_t i) { return kItemsOffset + static_cast<size_t>(i) * 12; }
};
static_assert(sizeof(FamilyInfoRequest) == 1208, "FamilyInfoRequest is 1208 bytes");

// What the server client hands to the cache: count records back to back (at most 100).
struct FamilyInfoList {
    static constexpr int32_t kCapacity = 100;
    int32_t count = 0;
    FamilyInfoRecord records[kCapacity];
};

// The argument of IFamilyInfoManager::RequestFetchFamilyInfo: the request's header and item
// layout with any item count (i16), as one block of 8 + 12 * count bytes.
inline std::vector<uint8_t> MakeFamilyFetchRequest(uint32_t tag, const std::vector<uint32_t>& familyIds) {
    const size_t count = familyIds.size() < 32767 ? familyIds.size() : 32767;
    std::vector<uint8_t> block(FamilyInfoRequest::kItemsOffset + count * 12, 0);
    const int16_t count16 = static_cast<int16_t>(count);
    std::memcpy(block.data(), &tag, 4);
    std::memcpy(block.data() + 4, &count16, 2);
    for (size_t i = 0; i < count; ++i)
        std::memcpy(block.data() + FamilyInfoRequest::kItemsOffset + i * 12, &familyIds[i], 4);
    return block;
}
