#include "platform/tessaly2/CEncodeHelper.h"

#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/ObjectCounts.h"

namespace tessaly2 {

CEncodeHelper::CEncodeHelper() { detail::CountObject(1); }
CEncodeHelper::~CEncodeHelper() { detail::CountObject(-1); }

uint32_t CEncodeHelper::GetClassID() { return kEncodeHelperClassId; }

bool CEncodeHelper::Attach(void* buffer, uint32_t capacity) {
    m_buffer = static_cast<uint8_t*>(buffer);
    m_capacity = buffer ? capacity : 0;
    m_offset = 0;
    return buffer || capacity == 0;
}

void CEncodeHelper::Detach() {
    m_buffer = nullptr;
    m_capacity = 0;
    m_offset = 0;
}

bool CEncodeHelper::WriteBigEndian(uint64_t value, uint32_t width) {
    if (!m_buffer || width > m_capacity - m_offset) return false;
    for (uint32_t i = 0; i < width; ++i) m_buffer[m_offset + i] = static_cast<uint8_t>(value >> (8 * (width - 1 - i)));
    m_offset += width;
    return true;
}

bool CEncodeHelper::WriteText(const char16_t* text) {
    if (!text) return false;
    size_t units = 0;
    while (text[units]) ++units;
    if (units > 0xffff || !m_buffer || 2 + units * 2 > static_cast<size_t>(m_capacity - m_offset)) return false;
    WriteBigEndian(units, 2);
    for (size_t i = 0; i < units; ++i) WriteBigEndian(text[i], 2);
    return true;
}

}  // namespace tessaly2
