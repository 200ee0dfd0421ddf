/*
 * Guards each copy by comparing the size word at the start of the caller's buffer with the
 * record's size.
 */
#include "ownplayer/records/SizedCopy.h"

uint32_t ReadSizeWord(const void* buffer, SizeWord width) {
    if (!buffer) return 0;
    if (width == SizeWord::Bits16) {
        uint16_t word;
        std::memcpy(&word, buffer, 2);
        return word;
    }
    uint32_t word;
    std::memcpy(&word, buffer, 4);
    return word;
}

int CopySizedRecord(void* out, const void* record, size_t recordSize, bool arrived, SizeWord width) {
    // Tested before arrival, so a short buffer gets -1 even while there is no record.
    if (!out || ReadSizeWord(out, width) < recordSize) return -1;
    if (!arrived || !record) return 0;
    std::memcpy(out, record, recordSize);
    return 1;
}
