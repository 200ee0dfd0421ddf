#pragma once
// The 8-byte result both temporary-chat limit events pass: a zero word, then the value (the
// set-limit answer's result code, or the queried limit).
#include <cstddef>
#include <cstdint>

struct TempTalkLimitResult {
    uint32_t reserved = 0;
    int32_t value = 0;
};
static_assert(sizeof(TempTalkLimitResult) == 8, "TempTalkLimitResult is 8 bytes");
static_assert(offsetof(TempTalkLimitResult, value) == 4, "value follows the zero word");
