#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// Copy-out rule of sized records: the caller writes the record's size into the first word of its
// buffer. Answers -1 for a null buffer or a size word below the record's size, 0 while the record
// has not arrived, 1 after copying the whole record.
enum class SizeWord { Bits16, Bits32 };

int CopySizedRecord(void* out, const void* record, size_t recordSize, bool arrived, SizeWord width);

// The size word the caller set, read without alignment assumptions.
uint32_t ReadSizeWord(const void* buffer, SizeWord width);
