#pragma once
// The decipher of data files that a caller stores enciphered.
//
// This is obfuscation, not protection: a 16-round TEA variant whose key ships with the caller.
// Nothing secret may rely on it.
#include <cstddef>
#include <cstdint>

namespace DataFileCipher {

constexpr size_t kKeySize = 16;

// Deciphers n bytes of input with the 16-byte key into out (capacity bytes). False, with nothing
// promised about out, when n is not a multiple of 8 or below 16, the frame's pad count or closing
// bytes are wrong, or the data does not fit; else *outLength is the data length.
bool Decipher(const uint8_t* input, size_t n, const uint8_t* key, uint8_t* out, size_t capacity, size_t* outLength);

// One 8-byte block through the 16-round TEA decipher (words big-endian), in place.
void DecipherBlock(uint8_t* block, const uint8_t* key);

}  // namespace DataFileCipher
