// Input: the avatar handler's answer bytes. The reader refuses an answer shorter than the whole
// 9400-byte profile, which is copied as it is; otherwise it answers the three words that say whose
// profile it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "social/avatar/OthersAvatarWire.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

uint32_t Word(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    avatar::OthersAvatarAnswerHead head;
    const bool read = avatar::ReadOthersAvatarAnswer(bytes.empty() ? nullptr : bytes.data(), bytes.size(), &head);
    Check(read == (size >= 9400));
    if (!read) return 0;
    Check(head.result == Word(bytes, 0));
    Check(head.responseUin == Word(bytes, 4));
    Check(head.profileUin == Word(bytes, 8));
    return 0;
}
