#pragma once
// Reading the answers the cleaners' protocol handlers deliver: raw bytes with their length, from
// the server. Every read checks the length first; a cut answer is refused, never read past.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/sdk/ICleanerProtocols.h"

namespace cleaner {

// Copies a fixed answer record out of the delivered bytes; false when they are shorter than it.
template <class R>
bool ReadAnswerRecord(const void* answer, uint32_t length, R* record) {
    if (!answer || !record || length < record->size()) return false;
    std::memcpy(record->data(), answer, record->size());
    return true;
}

// The result word at +0 of an escape-rate item use answer.
bool ReadUseResult(const void* answer, uint32_t length, int32_t* result);

// What an item-info answer holds.
struct ItemInfoAnswerView {
    int32_t result = 0;
    uint32_t itemId = 0;
    int16_t entryCount = 0;   // as sent
    size_t entries = 0;       // the entries to read: a negative count counts as none
    bool entriesFit = false;  // every entry lies within the answer
    // The sum of the entries' item counts, when they fit; it stops at the largest value rather
    // than wrap, so a sum too large for any shown number never comes out small.
    uint64_t total = 0;
};

// Reads the head of an item-info answer and, when they fit, its entries; false when the head
// itself is cut.
bool ReadItemInfoAnswer(const void* answer, uint32_t length, ItemInfoAnswerView* view);

}  // namespace cleaner
