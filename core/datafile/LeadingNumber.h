#pragma once
// The decimal reading used by the data files and the directory strings: leading spaces, an
// optional sign, then digits up to the first other character ("12ab" is 12, "" and "ab" are 0).
#include <cstdint>
#include <string_view>

namespace LeadingNumber {

// False, with *out 0, when the digits do not fit a signed 64-bit number.
bool Read(std::u16string_view text, int64_t* out);

// The low 32 bits of the number, 0 when it does not fit 64 bits.
uint32_t Low32(std::u16string_view text);

}  // namespace LeadingNumber
