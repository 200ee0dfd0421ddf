// Input: the push's bytes. The reader either refuses them or answers a record whose game count
// lies within 0..10 and within the entries the bytes hold, with the bytes given copied as they are.
#include <algorithm>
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
    // A copy of exactly the push's bytes, so that a read past them is caught.
    std::vector<uint8_t> bytes(data, data + size);
    const uint8_t* push = bytes.empty() ? nullptr : bytes.data();
    const auto record = status::ReadStatusPush(push, bytes.size());
    if (!record) {
        Check(size < status::kStatusHeaderSize);
        return 0;
    }
    const int16_t count = record->Get<StatusRecord::Count>();
    const size_t held = (std::min(size, StatusRecord::kSize) - status::kStatusHeaderSize) / 12;
    Check(count >= 0 && count <= kMaxGameStatusEntries && static_cast<size_t>(count) <= held);
    Check(std::memcmp(record->data(), push, 6) == 0);
    Check((status::StatusPushWord(*record) & 0xffffu) == record->Get<StatusRecord::Status>());
    return 0;
}
