#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/sdk/Record.h"

// The photo-flag words of a caller's record that the own-player manager converts in place: a
// direction byte (not 0: apply the record's flags; 0: fill them from the own record) and two flag
// words. The caller's record runs on; only these fields are touched.
struct PhotoFlagsRecord {
    using FlagWord = RecordField<uint32_t, 92>;
    using Direction = RecordField<uint8_t, 132>;
    using SecondFlagWord = RecordField<uint32_t, 204>;
    static constexpr size_t kSize = 208;

    // Flag-word bits (the face type sits at the same bits of the second word).
    static constexpr uint32_t kVisible1Bit = 1;
    static constexpr uint32_t kVisible2Bit = 2;
    static constexpr uint32_t kCertifiedBit = 15;
};
