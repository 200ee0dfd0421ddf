#pragma once
// One player's game values and rank, a record of a cross-server answer. The entry count is the
// server's word: a count past the entries the record holds (kMaxCrossSvrRankEntries) is a hostile
// one, and readers treat the record as one without entries.
#include <cstddef>
#include <cstdint>

#include "platform/sdk/ISNSQueryCrossSvrProtocolHandlerEvent.h"
#include "platform/sdk/Record.h"

// One game value: skipped unless Present is nonzero.
struct CrossSvrRankEntry : ByteRecord<12> {
    using GameType = RecordField<uint16_t, 0>;
    using Value = RecordField<int32_t, 4>;
    using Present = RecordField<uint32_t, 8>;
};
static_assert(sizeof(CrossSvrRankEntry) == 12, "CrossSvrRankEntry is 12 bytes");

// The handler never delivers more game values per player than this.
constexpr size_t kMaxCrossSvrRankEntries = 10;

struct CrossSvrRankRecord : ByteRecord<12 + 12 * kMaxCrossSvrRankEntries> {
    using Uin = RecordField<uint32_t, 0>;
    using GroupId = RecordField<uint16_t, 4>;
    using Rank = RecordField<int16_t, 6>;  // of the first entry's game type; below 1: no rank sent
    using EntryCount = RecordField<int16_t, 8>;
    using Entries = RecordBlock<12, 12 * kMaxCrossSvrRankEntries>;
    static constexpr size_t kEntriesOffset = 12;
};
static_assert(sizeof(CrossSvrRankRecord) == kCrossSvrRankRecordSize, "CrossSvrRankRecord holds ten entries");

// The entries to read: the record's count, or 0 when it is below 1 or past the table.
inline size_t CrossSvrRankEntryCount(const CrossSvrRankRecord& record) {
    const int16_t count = record.Get<CrossSvrRankRecord::EntryCount>();
    if (count <= 0 || static_cast<size_t>(count) > kMaxCrossSvrRankEntries) return 0;
    return static_cast<size_t>(count);
}
// Entry index (below CrossSvrRankEntryCount), or a zero entry past the table.
inline CrossSvrRankEntry CrossSvrRankEntryAt(const CrossSvrRankRecord& record, size_t index) {
    CrossSvrRankEntry entry;
    if (index >= kMaxCrossSvrRankEntries) return entry;
    ByteReader reader(record.data(), record.size());
    (void)reader.ReadBytes(CrossSvrRankRecord::kEntriesOffset + index * CrossSvrRankEntry::kSize, entry.data(),
                           entry.size());
    return entry;
}
