#pragma once
// The locked-currency records on the social link: the request both handlers send and the answers
// they deliver, and the readers that check an answer's length before they read it.
#include <cstddef>
#include <cstdint>

#include "platform/sdk/Record.h"
#include "social/interfaces/LockInfo.h"

// The request of the query and the unlock handlers alike.
struct LockRequestRecord : ByteRecord<28> {
    using K5 = RecordField<uint16_t, 0>;
    using K6 = RecordField<uint16_t, 2>;
    using Zero = RecordBlock<4, 12>;
    using OwnUin = RecordField<uint32_t, 16>;
    using K1 = RecordField<uint16_t, 20>;
    using K2 = RecordField<uint16_t, 22>;
    using K3 = RecordField<uint16_t, 24>;
    using K4 = RecordField<uint16_t, 26>;
};
static_assert(sizeof(LockRequestRecord) == 28, "LockRequestRecord is 28 bytes");

// The fields read of an answer; the unlock answer ends before the four values.
struct LockAnswerLayout {
    using K5 = RecordField<uint16_t, 0>;
    using K6 = RecordField<uint16_t, 2>;
    using Value = RecordField<uint32_t, 16>;
    using Result = RecordField<uint16_t, 24>;
    using K2 = RecordField<uint16_t, 26>;
    using Values = RecordArray<uint16_t, 28, 4>;
    static constexpr size_t kSize = Values::kEnd;
};
constexpr size_t kLockInfoAnswerSize = LockAnswerLayout::kSize;   // 36
constexpr size_t kUnlockAnswerSize = LockAnswerLayout::K2::kEnd;  // 28

struct LockAnswer {
    uint16_t k5 = 0;
    uint16_t k6 = 0;
    uint16_t k2 = 0;
    uint16_t result = 0;
    uint32_t value = 0;
    uint16_t values[4] = {};  // the query answer's only
};

// False (out untouched) for null bytes or an answer shorter than its fields.
bool ReadLockInfoAnswer(const void* bytes, size_t length, LockAnswer* out);
bool ReadUnlockAnswer(const void* bytes, size_t length, LockAnswer* out);

// The record handed to OnQueryLockInfoResult.
LockInfo MakeLockInfo(const LockAnswer& answer);
