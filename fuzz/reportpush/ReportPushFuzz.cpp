// Input: the report push's bytes; when they are shorter than the face part, the first two bytes
// give the entry count and the rest are laid out as entries, then a face count and pairs (so that
// short inputs reach every count). The reader either refuses the push or answers at most 1000
// entries and 1000 pairs, all within the bytes given; the face correction changes nothing but face
// codes, and only of entries with the VIP-face flag, to a face of a pair with the entry's UIN.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "social/crossquery/CrossQueryWire.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// A short input made into a push: its entries at 12, its face part at 176012.
std::vector<uint8_t> Expand(const uint8_t* data, size_t size) {
    using namespace crossquery;
    std::vector<uint8_t> push(kReportFaceCountOffset, 0);
    if (size < 2) return std::vector<uint8_t>(data, data + size);
    std::memcpy(push.data() + kReportCountOffset, data, 2);
    const size_t entryBytes = (size - 2) / 2;
    if (entryBytes) std::memcpy(push.data() + kReportEntriesOffset, data + 2, entryBytes);
    push.insert(push.end(), data + 2 + entryBytes, data + size);
    return push;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace crossquery;
    // A copy of exactly the push's bytes, so that a read past them is caught.
    std::vector<uint8_t> bytes =
        size > kReportFaceCountOffset ? std::vector<uint8_t>(data, data + size) : Expand(data, size);
    const auto push = ReadReportPush(bytes.data(), bytes.size());
    if (!push) return 0;
    Check(push->entries.size() <= kMaxReportEntries);
    Check(push->faces.size() <= kMaxReportFacePairs);
    Check(kReportEntriesOffset + push->entries.size() * PlaymateInfo::kSize <= bytes.size());
    if (!push->faces.empty()) Check(kReportFacePairsOffset + push->faces.size() * kReportFacePairSize <= bytes.size());
    ReportPush corrected = *push;
    const size_t changed = ApplyVipFaces(corrected);
    Check(changed <= corrected.entries.size());
    for (size_t i = 0; i < corrected.entries.size(); ++i) {
        PlaymateInfo before = push->entries[i];
        const PlaymateInfo& after = corrected.entries[i];
        const uint16_t face = after.Get<PlaymateInfo::FaceCode>();
        if (face != before.Get<PlaymateInfo::FaceCode>()) {
            Check((before.Get<PlaymateInfo::Flags>() & kVipFaceFlag) != 0);
            bool paired = false;
            for (const FacePair& pair : push->faces)
                paired = paired || (pair.uin == before.Get<PlaymateInfo::Uin>() && pair.faceId == face);
            Check(paired);
        }
        before.Set<PlaymateInfo::FaceCode>(face);
        Check(before.bytes == after.bytes);
    }
    return 0;
}
