// Input: one byte choosing the reader (even: query, odd: unlock), then the answer's bytes. A reader
// refuses an answer too short for its fields and otherwise answers the fields at their offsets;
// the query's LockInfo carries them in its own order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "social/unlockbean/LockedCurrencyWire.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

template <class T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool query = (data[0] & 1) == 0;
    std::vector<uint8_t> bytes(data + 1, data + size);  // exactly the answer, so reads past it show
    const uint8_t* answer = bytes.empty() ? nullptr : bytes.data();
    LockAnswer read;
    const bool ok =
        query ? ReadLockInfoAnswer(answer, bytes.size(), &read) : ReadUnlockAnswer(answer, bytes.size(), &read);
    Check(ok == (bytes.size() >= (query ? kLockInfoAnswerSize : kUnlockAnswerSize)));
    if (!ok) return 0;
    Check(read.k5 == At<uint16_t>(bytes, 0) && read.k6 == At<uint16_t>(bytes, 2));
    Check(read.value == At<uint32_t>(bytes, 16) && read.result == At<uint16_t>(bytes, 24));
    Check(read.k2 == At<uint16_t>(bytes, 26));
    for (size_t i = 0; i < 4; ++i) Check(read.values[i] == (query ? At<uint16_t>(bytes, 28 + 2 * i) : 0));
    const LockInfo info = MakeLockInfo(read);
    Check(info.Get<LockInfo::Result>() == read.result && info.Get<LockInfo::K2>() == read.k2);
    Check(info.Get<LockInfo::Value>() == read.value && info.GetAt<LockInfo::Values>(3) == read.values[3]);
    return 0;
}
