#pragma once
#include <cstdint>

#include "platform/sdk/Record.h"

struct BaseIdentoInfo;

// Up to 20 items of the detail record whose value is not zero (copied out by GetExtBlock248).
struct IdentoItemSummary : ByteRecord<248> {
    using SizeWord = RecordField<uint16_t, 0>;
    using Count = RecordField<uint32_t, 4>;
    static constexpr size_t kEntriesOffset = 8;
    static constexpr size_t kEntrySize = 12;
    static constexpr uint32_t kMaxEntries = 20;

    IdentoItemSummary() { Set<SizeWord>(kSize); }

    uint16_t EntryId(uint32_t index) const;
    uint32_t EntryValue(uint32_t index) const;
    int32_t EntryShortValue(uint32_t index) const;

    // Rebuilds the summary from the detail record's table, in table order, at most 20 entries.
    void Rebuild(const BaseIdentoInfo& detail);
};
static_assert(sizeof(IdentoItemSummary) == 248, "IdentoItemSummary is 248 bytes");
static_assert(IdentoItemSummary::kEntriesOffset + 20 * 12 == 248, "entries fill the record");
