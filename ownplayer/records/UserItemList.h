#pragma once
#include <cstdint>

#include "platform/sdk/Record.h"

// The answer of the list-user-items protocol (227).
struct UserItemList : ByteRecord<11296> {
    using Result = RecordField<int16_t, 0>;
    using EntryCount = RecordField<int16_t, 6168>;
    static constexpr size_t kEntriesOffset = 6176;
    static constexpr size_t kEntrySize = 20;
    static constexpr int16_t kMaxEntries = 256;
    static constexpr uint32_t kOnlineStateKind = 202;
    static constexpr uint32_t kNeverExpires = 0xFFFFFFFFu;

    struct Entry {
        uint32_t kind;
        int32_t value;
        uint32_t expiry;
    };
    // Count clamped to 0..256 so that no entry past the record is read.
    int32_t EntryCountInRecord() const;
    Entry EntryAt(int32_t index) const;
};
static_assert(sizeof(UserItemList) == 11296, "UserItemList is 11296 bytes");
static_assert(UserItemList::kEntriesOffset + 256 * 20 == 11296, "entries fill the record");
