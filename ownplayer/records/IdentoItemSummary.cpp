#include "ownplayer/records/IdentoItemSummary.h"

#include <cstring>

#include "ownplayer/records/BaseIdentoInfo.h"

namespace {
template <class T>
T ReadAt(const uint8_t* base, size_t offset) {
    T value;
    std::memcpy(&value, base + offset, sizeof value);
    return value;
}
}  // namespace

uint16_t IdentoItemSummary::EntryId(uint32_t index) const {
    if (index >= kMaxEntries) return 0;
    return ReadAt<uint16_t>(data(), kEntriesOffset + index * kEntrySize);
}

uint32_t IdentoItemSummary::EntryValue(uint32_t index) const {
    if (index >= kMaxEntries) return 0;
    return ReadAt<uint32_t>(data(), kEntriesOffset + index * kEntrySize + 4);
}

int32_t IdentoItemSummary::EntryShortValue(uint32_t index) const {
    if (index >= kMaxEntries) return 0;
    return ReadAt<int32_t>(data(), kEntriesOffset + index * kEntrySize + 8);
}

void IdentoItemSummary::Rebuild(const BaseIdentoInfo& detail) {
    bytes.fill(0);
    Set<SizeWord>(kSize);
    uint32_t count = 0;
    const int32_t n = detail.ItemCountInRecord();
    for (int32_t i = 0; i < n && count < kMaxEntries; ++i) {
        const BaseIdentoItem item = detail.Item(i);
        const uint32_t value = item.Get<BaseIdentoItem::Value>();
        if (value == 0) continue;
        const uint16_t id = item.Get<BaseIdentoItem::Id>();
        const int32_t shortValue = item.Get<BaseIdentoItem::ShortValue>();
        uint8_t* entry = data() + kEntriesOffset + count * kEntrySize;
        std::memcpy(entry, &id, 2);
        std::memcpy(entry + 4, &value, 4);
        std::memcpy(entry + 8, &shortValue, 4);
        ++count;
    }
    Set<Count>(count);
}
