#include "ownplayer/cleaner/CleanerAnswers.h"

#include "platform/sdk/Record.h"

namespace cleaner {

bool ReadUseResult(const void* answer, uint32_t length, int32_t* result) {
    return result && ByteReader(answer, length).Read(0, result);
}

bool ReadItemInfoAnswer(const void* answer, uint32_t length, ItemInfoAnswerView* view) {
    if (!view) return false;
    *view = ItemInfoAnswerView{};
    const ByteReader reader(answer, length);
    if (!reader.Read(ItemInfoAnswer::kResultOffset, &view->result) ||
        !reader.Read(ItemInfoAnswer::kItemIdOffset, &view->itemId) ||
        !reader.Read(ItemInfoAnswer::kEntryCountOffset, &view->entryCount))
        return false;
    view->entries = view->entryCount < 0 ? 0 : static_cast<size_t>(view->entryCount);
    view->entriesFit = reader.Has(ItemInfoAnswer::kEntriesOffset, view->entries * ItemInfoAnswer::kEntrySize);
    if (!view->entriesFit) return true;
    for (size_t i = 0; i < view->entries; ++i) {
        uint64_t count = 0;
        reader.Read(ItemInfoAnswer::kEntriesOffset + i * ItemInfoAnswer::kEntrySize, &count);
        view->total = count > UINT64_MAX - view->total ? UINT64_MAX : view->total + count;
    }
    return true;
}

}  // namespace cleaner
