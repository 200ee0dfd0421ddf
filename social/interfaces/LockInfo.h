#pragma once
// The answer to a locked-currency query as the proxy hands it on: the answer's result word, the
// request's keys, the four values of the answer and the locked amount.
#include <cstdint>

#include "platform/sdk/Record.h"

struct LockInfo : ByteRecord<20> {
    using Result = RecordField<uint16_t, 0>;
    using K5 = RecordField<uint16_t, 2>;
    using K6 = RecordField<uint16_t, 4>;
    using K2 = RecordField<uint16_t, 6>;
    using Values = RecordArray<uint16_t, 8, 4>;
    using Value = RecordField<uint32_t, 16>;
};
static_assert(sizeof(LockInfo) == 20, "LockInfo is 20 bytes");
