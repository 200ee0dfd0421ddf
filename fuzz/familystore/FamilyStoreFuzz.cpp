// Input: the store file's bytes. A refused file leaves what was decoded before; a taken one
// encodes to a file that decodes to the same contents, byte for byte when its ids are in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/pindor/FamilyInfoStore.h"

namespace {

using pindor::FamilyInfoStore;

void Check(bool condition) {
    if (!condition) std::abort();
}

bool Same(const FamilyInfoStore::Contents& a, const FamilyInfoStore::Contents& b) {
    return a.positions == b.positions && a.records == b.records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that a read past the file's end is caught.
    const std::vector<uint8_t> bytes(data, data + size);
    FamilyInfoStore::Contents kept;
    kept.records[7].fill(0x5A);
    const FamilyInfoStore::Contents before = kept;
    if (!FamilyInfoStore::Decode(bytes, kept)) {
        Check(Same(kept, before));
        return 0;
    }
    uint32_t count = 0;
    std::memcpy(&count, data + 16, 4);
    const size_t first = FamilyInfoStore::kHeaderSize + (kept.positions ? FamilyInfoStore::kPositionSize : 0);
    const size_t entry = 4 + FamilyInfoStore::kRecordSize;
    Check(size == first + static_cast<size_t>(count) * entry && kept.records.size() <= count);
    const std::vector<uint8_t> encoded = FamilyInfoStore::Encode(kept);
    FamilyInfoStore::Contents again;
    Check(FamilyInfoStore::Decode(encoded, again) && Same(again, kept));

    // With each id once and in order, the file is exactly what encoding the contents gives.
    bool ordered = true;
    for (uint32_t i = 1; i < count && ordered; ++i) {
        uint32_t previous = 0, id = 0;
        std::memcpy(&previous, data + first + (i - 1) * entry, 4);
        std::memcpy(&id, data + first + i * entry, 4);
        ordered = previous < id;
    }
    if (ordered) Check(kept.records.size() == count && encoded == bytes);
    return 0;
}
