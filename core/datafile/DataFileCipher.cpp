#include "core/datafile/DataFileCipher.h"

#include <array>
#include <cstring>

namespace DataFileCipher {
namespace {

constexpr uint32_t kDelta = 0x9e3779b9u;
constexpr uint32_t kRounds = 16;

uint32_t ReadBig(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void WriteBig(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

}  // namespace

void DecipherBlock(uint8_t* block, const uint8_t* key) {
    uint32_t v0 = ReadBig(block), v1 = ReadBig(block + 4);
    const uint32_t k0 = ReadBig(key), k1 = ReadBig(key + 4), k2 = ReadBig(key + 8), k3 = ReadBig(key + 12);
    uint32_t sum = kDelta * kRounds;  // 0xe3779b90
    for (uint32_t i = 0; i < kRounds; ++i) {
        v1 -= ((v0 << 4) + k2) ^ (v0 + sum) ^ ((v0 >> 5) + k3);
        v0 -= ((v1 << 4) + k0) ^ (v1 + sum) ^ ((v1 >> 5) + k1);
        sum -= kDelta;
    }
    WriteBig(block, v0);
    WriteBig(block + 4, v1);
}

bool Decipher(const uint8_t* input, size_t n, const uint8_t* key, uint8_t* out, size_t capacity, size_t* outLength) {
    if (!input || !key || !outLength || n % 8 != 0 || n < 16) return false;
    *outLength = 0;

    // Plain block i = D(C[i] ^ X[i-1]) ^ C[i-1], with X[-1] and C[-1] zero.
    std::array<uint8_t, 8> previousX{};
    std::array<uint8_t, 8> previousC{};
    auto plainBlock = [&](size_t index, uint8_t* plain) {
        std::array<uint8_t, 8> x;
        for (size_t i = 0; i < 8; ++i) x[i] = uint8_t(input[index * 8 + i] ^ previousX[i]);
        DecipherBlock(x.data(), key);
        for (size_t i = 0; i < 8; ++i) plain[i] = uint8_t(x[i] ^ previousC[i]);
        previousX = x;
        std::memcpy(previousC.data(), input + index * 8, 8);
    };

    // The frame: header byte (low 3 bits: pad count p), p pad bytes, 2 bytes, data, 7 zero bytes.
    std::array<uint8_t, 8> first;
    plainBlock(0, first.data());
    const size_t pad = first[0] & 7u;
    if (n < pad + 10) return false;
    const size_t dataLength = n - pad - 10;
    if (dataLength > capacity || (dataLength && !out)) return false;

    size_t written = 0;
    size_t position = 1 + pad + 2;  // offset in the plain stream where the data starts
    std::array<uint8_t, 8> block = first;
    size_t blockIndex = 0;
    for (size_t offset = position; offset < n; ++offset) {
        const size_t needed = offset / 8;
        while (blockIndex < needed) {
            ++blockIndex;
            if (blockIndex * 8 + 8 > n) return false;
            plainBlock(blockIndex, block.data());
        }
        const uint8_t byte = block[offset % 8];
        if (written < dataLength) {
            out[written++] = byte;
        } else if (byte != 0) {
            return false;  // a closing byte is not zero
        }
    }
    if (written != dataLength) return false;
    *outLength = dataLength;
    return true;
}

}  // namespace DataFileCipher
