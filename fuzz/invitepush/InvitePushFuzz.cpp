// Input: the push's bytes. The reader refuses a push too short for the four place words and
// otherwise answers the inviter at 8 and the words from 12 unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "social/invite/InviteWire.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    const uint8_t* push = bytes.empty() ? nullptr : bytes.data();
    const auto invitation = invite::ReadInvitePush(push, bytes.size());
    Check(invitation.has_value() == (size >= invite::kInvitePushSize));
    if (!invitation) return 0;
    Check(std::memcmp(invitation->data(), push + 8, InviteRequest::kSize) == 0);
    return 0;
}
