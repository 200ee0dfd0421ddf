// Input: the answer's bytes. The reader refuses an answer too short for its operation byte and
// otherwise answers the words at 8 and 12 and the byte at 16.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "social/status/StatusWire.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    const uint8_t* answer = bytes.empty() ? nullptr : bytes.data();
    const auto read = status::ReadSetFlagAnswer(answer, bytes.size());
    Check(read.has_value() == (size >= status::kSetFlagAnswerSize));
    if (!read) return 0;
    uint32_t uin = 0;
    uint32_t word = 0;
    std::memcpy(&uin, answer + 8, 4);
    std::memcpy(&word, answer + 12, 4);
    Check(read->uin == uin && read->flagWord == word && read->operation == answer[16]);
    return 0;
}
