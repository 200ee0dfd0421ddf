#pragma once
// The decimal reading used by the data files and the directory strings: leading spaces, an
// optional sign, then digits up to the first other character ("12ab" is 12, "" and "ab" are 0).
#include <cstdint>
#include <string_view>

namespace LeadingNumber {

// A number beyond 64 bits saturates to INT64_MAX or INT64_MIN, as the runtime's 64-bit
// conversion does. False only for a null out.
bool Read(std::u16string_view text, int64_t* out);

// The low 32 bits of the number (of the saturated value beyond 64 bits).
uint32_t Low32(std::u16string_view text);

}  // namespace LeadingNumber
