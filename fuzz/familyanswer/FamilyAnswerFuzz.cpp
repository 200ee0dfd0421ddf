// Arbitrary bytes as a family-info answer: byte 0 is the item count, then each item is a 16-bit
// length and that many bytes (cut to what is left). Each item lives in its own exact-size block
// so that any read past an item's end is caught.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ownplayer/familycache/FamilyAnswerDecoder.h"
#include "platform/tessaly2/CDecodeHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t wanted = data[0];
    size_t offset = 1;
    std::vector<std::unique_ptr<uint8_t[]>> blocks;
    auto answer = std::make_unique<FamilyInfoAnswer>();
    size_t count = 0;
    while (count < wanted && count < static_cast<size_t>(FamilyInfoAnswer::kItemCapacity) && offset + 2 <= size) {
        size_t length = static_cast<size_t>(data[offset]) | static_cast<size_t>(data[offset + 1]) << 8;
        offset += 2;
        if (length > size - offset) length = size - offset;
        std::unique_ptr<uint8_t[]> block(length ? new uint8_t[length] : nullptr);
        for (size_t i = 0; i < length; ++i) block[i] = data[offset + i];
        offset += length;
        answer->items[count] = FamilyAnswerItem{static_cast<uint32_t>(length), block.get()};
        blocks.push_back(std::move(block));
        ++count;
    }
    answer->itemCount = static_cast<int16_t>(wanted & 1 ? count : wanted);   // also counts that lie
    if (answer->itemCount > static_cast<int16_t>(count)) answer->itemCount = static_cast<int16_t>(count);

    tessaly2::CDecodeHelper decoder;
    auto decoded = std::make_unique<familycache::DecodedFamilyAnswer>();
    if (familycache::DecodeFamilyAnswer(decoder, *answer, *decoded)) {
        for (int32_t i = 0; i < decoded->list.count; ++i)
            familycache::ApplyFundFlag(decoded->list.records[i], 1000u, u"[prefix]");
        (void)decoded->positions.PositionName(decoded->positions.Get<FamilyPositionTable::Count>() - 1);
    }
    return 0;
}
