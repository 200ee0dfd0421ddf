// Input: one selector byte, then the record's bytes. Every reader either refuses the bytes or
// answers values within their tables: at most 100 groups of at most 400 UINs each, names and nicks
// ending within their fields, at most 1024 messenger friends; the face correction changes at most
// one face per entry and nothing but faces.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "social/relationship/RelationshipWire.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t selector = data[0] % 6;
    // A copy of exactly the record's bytes, so that a read past them is caught.
    std::vector<uint8_t> bytes(data + 1, data + size);
    const uint8_t* record = bytes.empty() ? nullptr : bytes.data();
    const size_t length = bytes.size();
    using namespace relationship;
    switch (selector) {
        case 0:
            if (const auto groups = ReadFetchAnswer(record, length)) {
                Check(groups->size() <= kMaxFetchGroups);
                for (const GroupRecord& group : *groups) {
                    const int16_t count = group.Get<GroupRecord::Count>();
                    Check(count >= 0 && count <= kMaxGroupRecordUins);
                    Check(group.GetText<GroupRecord::Name>().size() < GroupRecord::Name::kUnits);
                }
            }
            break;
        case 1:
            if (const auto push = ReadUpdateSuccessPush(record, length)) Check(push->nick.size() < 40);
            break;
        case 2:
            if (const auto push = ReadUpdateFailPush(record, length)) {
                Check(push->nick.size() < 40);
                for (const auto& text : push->texts) Check(text.size() < 256);
            }
            break;
        case 3:
            if (const auto push = ReadAddFriendPush(record, length))
                Check(push->nick1.size() < 40 && push->nick2.size() < 40);
            break;
        case 4:
            if (const auto answer = ReadTelluFriendAnswer(record, length))
                Check(answer->uins.size() <= kMaxTelluFriends);
            break;
        default: {
            const std::vector<uint8_t> before = bytes;
            const size_t changed = CorrectVipFaces(bytes.empty() ? nullptr : bytes.data(), length);
            Check(changed <= kMaxReportEntries);
            for (size_t i = 0; i < length; ++i) {
                if (before[i] == bytes[i]) continue;
                // Only the two bytes of an entry's face field may change.
                Check(i >= kReportEntriesOffset);
                const size_t within = (i - kReportEntriesOffset) % kReportEntrySize;
                Check(within == 12 || within == 13);
            }
            break;
        }
    }
    return 0;
}
