#include "ownplayer/cleaner/CleanerAnswers.h"

#include "platform/sdk/Record.h"

namespace cleaner {

namespace {
// The fields read, by their place in the answers.
using UseResult = RecordField<int32_t, 0>;  // 0 = success
using ItemInfoResult = RecordField<int32_t, ItemInfoAnswer::kResultOffset>;
using ItemInfoItemId = RecordField<uint32_t, ItemInfoAnswer::kItemIdOffset>;
using ItemInfoEntryCount = RecordField<int16_t, ItemInfoAnswer::kEntryCountOffset>;
using EntryItemCount = RecordField<uint64_t, 0>;  // at the front of each entry

// Reads field F of a record that starts at base; false when it lies past the end.
template <class F>
bool ReadField(const ByteReader& reader, typename F::Type* out, size_t base = 0) {
    return reader.Read(base + F::kOffset, out);
}
}  // namespace

bool ReadUseResult(const void* answer, uint32_t length, int32_t* result) {
    return result && ReadField<UseResult>(ByteReader(answer, length), result);
}

bool ReadItemInfoAnswer(const void* answer, uint32_t length, ItemInfoAnswerView* view) {
    if (!view) return false;
    *view = ItemInfoAnswerView{};
    const ByteReader reader(answer, length);
    if (!ReadField<ItemInfoResult>(reader, &view->result) || !ReadField<ItemInfoItemId>(reader, &view->itemId) ||
        !ReadField<ItemInfoEntryCount>(reader, &view->entryCount))
        return false;
    view->entries = view->entryCount < 0 ? 0 : static_cast<size_t>(view->entryCount);
    view->entriesFit = reader.Has(ItemInfoAnswer::kEntriesOffset, view->entries * ItemInfoAnswer::kEntrySize);
    if (!view->entriesFit) return true;
    for (size_t i = 0; i < view->entries; ++i) {
        uint64_t count = 0;
        (void)ReadField<EntryItemCount>(reader, &count,
                                        ItemInfoAnswer::kEntriesOffset + i * ItemInfoAnswer::kEntrySize);
        view->total = count > UINT64_MAX - view->total ? UINT64_MAX : view->total + count;
    }
    return true;
}

}  // namespace cleaner
