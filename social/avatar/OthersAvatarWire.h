#pragma once
// The reader of the other players' avatar answer, shared by IGetOthersAvartarFromSvr's class and
// its fuzz target.
#include <cstddef>
#include <cstdint>

namespace avatar {

// The words that say whose profile an answer holds.
struct OthersAvatarAnswerHead {
    uint32_t result = 0;  // 0: found
    uint32_t responseUin = 0;
    uint32_t profileUin = 0;
};

// False for null or an answer shorter than the whole profile record (9400 bytes), which is
// copied as it is.
bool ReadOthersAvatarAnswer(const void* bytes, size_t length, OthersAvatarAnswerHead* out);

}  // namespace avatar
