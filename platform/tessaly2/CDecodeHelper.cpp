#include "platform/tessaly2/CDecodeHelper.h"

#include <cstdio>
#include <cstring>

#include "platform/tessaly2/ObjectCounts.h"
#include "platform/tessaly2/Tessaly2.h"

namespace tessaly2 {

CDecodeHelper::CDecodeHelper() { detail::CountObject(1); }
CDecodeHelper::~CDecodeHelper() { detail::CountObject(-1); }

uint32_t CDecodeHelper::GetClassID() { return kDecodeHelperClassId; }

bool CDecodeHelper::Attach(const void* bytes, uint32_t limit) {
    m_offset = 0;
    if (!bytes && limit) {
        std::fprintf(stderr, "Tessaly2 DecodeHelper::Attach: null bytes with limit %u\n", limit);
        m_bytes = nullptr;
        m_limit = 0;
        return false;
    }
    m_bytes = static_cast<const uint8_t*>(bytes);
    m_limit = bytes ? limit : 0;
    return true;
}

void CDecodeHelper::Detach() {
    m_bytes = nullptr;
    m_limit = 0;
    m_offset = 0;
}

bool CDecodeHelper::Fits(uint32_t count) const { return m_bytes && count <= m_limit - m_offset; }

uint64_t CDecodeHelper::ReadBigEndian(uint32_t width) {
    uint64_t value = 0;
    for (uint32_t i = 0; i < width; ++i) value = (value << 8) | m_bytes[m_offset + i];
    m_offset += width;
    return value;
}

bool CDecodeHelper::ReadU8(uint8_t* out) {
    if (!out || !Fits(1)) return false;
    *out = static_cast<uint8_t>(ReadBigEndian(1));
    return true;
}

bool CDecodeHelper::ReadU16(uint16_t* out) {
    if (!out || !Fits(2)) return false;
    *out = static_cast<uint16_t>(ReadBigEndian(2));
    return true;
}

bool CDecodeHelper::ReadU32(uint32_t* out) {
    if (!out || !Fits(4)) return false;
    *out = static_cast<uint32_t>(ReadBigEndian(4));
    return true;
}

bool CDecodeHelper::ReadU64(uint64_t* out) {
    if (!out || !Fits(8)) return false;
    *out = ReadBigEndian(8);
    return true;
}

bool CDecodeHelper::ReadText(char16_t* destination, uint32_t capacity) {
    if (!destination || capacity == 0 || !Fits(2)) return false;
    const uint32_t units = static_cast<uint32_t>(m_bytes[m_offset]) << 8 | m_bytes[m_offset + 1];
    if (units * 2u > m_limit - m_offset - 2) return false;
    m_offset += 2;
    const uint32_t kept = units < capacity - 1 ? units : capacity - 1;
    for (uint32_t i = 0; i < units; ++i) {
        const char16_t unit = static_cast<char16_t>(ReadBigEndian(2));
        if (i < kept) destination[i] = unit;
    }
    destination[kept] = 0;
    return true;
}

bool CDecodeHelper::ReadBytes(void* destination, uint32_t count) {
    if ((!destination && count) || !Fits(count)) return false;
    if (count) std::memcpy(destination, m_bytes + m_offset, count);
    m_offset += count;
    return true;
}

bool CDecodeHelper::Skip(uint32_t count) {
    if (!Fits(count)) return false;
    m_offset += count;
    return true;
}

}  // namespace tessaly2
