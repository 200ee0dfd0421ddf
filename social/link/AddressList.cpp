/*
 * Turns IPv4 values into text and prepares lists of such texts by removing duplicates, shuffling
 * and joining them.
 */
#include "social/link/AddressList.h"

#include <algorithm>
#include <utility>

#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/RandomSource.h"

namespace social {

std::u16string Ipv4Text(uint32_t networkOrder) {
    std::u16string text;
    for (int part = 0; part < 4; ++part) {
        if (part) text += u'.';
        const unsigned byte = (networkOrder >> (8 * part)) & 0xff;
        if (byte >= 100) text += static_cast<char16_t>(u'0' + byte / 100);
        // Tests the whole byte, not the tens digit, so 105 keeps its middle 0.
        if (byte >= 10) text += static_cast<char16_t>(u'0' + byte / 10 % 10);
        text += static_cast<char16_t>(u'0' + byte % 10);
    }
    return text;
}

void SortUnique(std::vector<std::u16string>& texts) {
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
}

namespace {
// 0 to bound - 1, each equally likely. A draw gives 15 bits; two draws cover any list that fits in
// memory (2^30 entries).
size_t UniformBelow(size_t bound) {
    const uint64_t oneDraw = static_cast<uint64_t>(tessaly2::kRandomMax) + 1;
    const uint64_t range = bound <= oneDraw ? oneDraw : oneDraw * oneDraw;
    // The largest multiple of bound within the range; values from there on would favour small
    // remainders. For bound 3 it is 32768 - 2 = 32766, which leaves 10922 values per remainder.
    // The bound must not be 0.
    const uint64_t limit = range - range % bound;
    for (;;) {
        uint64_t value = static_cast<uint64_t>(tessaly2::Random());
        if (range > oneDraw) value = value * oneDraw + static_cast<uint64_t>(tessaly2::Random());
        if (value < limit) return static_cast<size_t>(value % bound);
    }
}
}  // namespace

void ShuffleUniformly(std::vector<std::u16string>& texts) {
    tessaly2::SeedRandom(tessaly2::GetTickCount());
    // Fills positions from the end, and an entry may also be swapped with itself.
    for (size_t i = texts.size(); i > 1; --i) std::swap(texts[i - 1], texts[UniformBelow(i)]);
}

std::u16string JoinForLog(const std::vector<std::u16string>& texts) {
    std::u16string line;
    for (const std::u16string& text : texts) {
        if (!line.empty()) line += u", ";
        line += text;
    }
    return line;
}

}  // namespace social
