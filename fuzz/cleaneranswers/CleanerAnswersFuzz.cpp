// Input: byte 0 picks how the answer is laid. Bit 0 set: the rest is the answer as it is. Bit 0
// clear: bytes 1-2 give the answer's length (below 1024), bytes 3-4 its entry count, bit 1 of
// byte 0 whether the item id is the escape-rate cleaner's, and the rest fills the bytes from the
// first entry on, so that small inputs reach entries and counts that lie about the length. The
// answer sits in an exact-size block, so any read past its end is caught, and every reader is
// checked against a plain model of the layout.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "ownplayer/cleaner/CleanerAnswers.h"

namespace {

constexpr uint32_t kEscapeRateCleanerItem = 1100001013;

void Check(bool condition) {
    if (!condition) std::abort();
}

template <class T>
T At(const uint8_t* base, size_t offset) {
    T value;
    std::memcpy(&value, base + offset, sizeof value);
    return value;
}

std::vector<uint8_t> Lay(const uint8_t* data, size_t size) {
    if (size < 1) return {};
    if (data[0] & 1) return std::vector<uint8_t>(data + 1, data + size);
    if (size < 5) return std::vector<uint8_t>(data + 1, data + size);
    std::vector<uint8_t> answer((static_cast<size_t>(data[1]) | static_cast<size_t>(data[2]) << 8) % 1024, 0);
    auto put = [&answer](size_t offset, const void* bytes, size_t count) {
        for (size_t i = 0; i < count && offset + i < answer.size(); ++i)
            answer[offset + i] = static_cast<const uint8_t*>(bytes)[i];
    };
    const uint32_t itemId = data[0] & 2 ? kEscapeRateCleanerItem : 42;
    put(ItemInfoAnswer::kItemIdOffset, &itemId, 4);
    put(ItemInfoAnswer::kEntryCountOffset, data + 3, 2);
    put(ItemInfoAnswer::kEntriesOffset, data + 5, size - 5);
    return answer;
}

template <class R>
void CheckRecord(const uint8_t* answer, uint32_t length) {
    R record;
    const bool read = cleaner::ReadAnswerRecord(answer, length, &record);
    Check(read == (answer != nullptr && length >= R::kSize));
    if (read) Check(std::memcmp(record.data(), answer, R::kSize) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> laid = Lay(data, size);
    const size_t length = laid.size();
    std::unique_ptr<uint8_t[]> block(length ? new uint8_t[length] : nullptr);
    if (length) std::memcpy(block.get(), laid.data(), length);
    const uint8_t* answer = block.get();
    const uint32_t length32 = static_cast<uint32_t>(length);

    cleaner::ItemInfoAnswerView view;
    const bool head = cleaner::ReadItemInfoAnswer(answer, length32, &view);
    Check(head == (length >= ItemInfoAnswer::kEntryCountOffset + 2));
    if (head) {
        Check(view.result == At<int32_t>(answer, ItemInfoAnswer::kResultOffset));
        Check(view.itemId == At<uint32_t>(answer, ItemInfoAnswer::kItemIdOffset));
        const int16_t count = At<int16_t>(answer, ItemInfoAnswer::kEntryCountOffset);
        Check(view.entryCount == count);
        Check(view.entries == static_cast<size_t>(count < 0 ? 0 : count));
        const bool fit = ItemInfoAnswer::kEntriesOffset + view.entries * ItemInfoAnswer::kEntrySize <= length;
        Check(view.entriesFit == fit);
        uint64_t total = 0;
        if (fit)
            for (size_t i = 0; i < view.entries; ++i) {
                const uint64_t count =
                    At<uint64_t>(answer, ItemInfoAnswer::kEntriesOffset + i * ItemInfoAnswer::kEntrySize);
                total = count > UINT64_MAX - total ? UINT64_MAX : total + count;  // saturates, never wraps
            }
        Check(view.total == total);
    }

    int32_t result = -1;
    const bool used = cleaner::ReadUseResult(answer, length32, &result);
    Check(used == (length >= 4));
    if (used) Check(result == At<int32_t>(answer, 0));

    CheckRecord<FreeScoreCleanerQueryAnswer>(answer, length32);
    CheckRecord<FreeScoreCleanerUseAnswer>(answer, length32);
    CheckRecord<ScoreCleanerItemUseAnswer>(answer, length32);
    return 0;
}
