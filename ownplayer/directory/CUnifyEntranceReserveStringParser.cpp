/*
 * Takes the backup server text out of a reserve string and draws one server from it. The order is
 * SplitReserveString, then SetServerList with its answer, then PickRandomServer: the first clears
 * the list, the second fills it, and the last gives 0 while it is empty.
 */
#include "ownplayer/directory/CUnifyEntranceReserveStringParser.h"

#include <algorithm>

#include "platform/tessaly2/RandomSource.h"

bool CUnifyEntranceReserveStringParser::Initialize() {
    Finalize();
    return true;
}

void CUnifyEntranceReserveStringParser::Finalize() {
    m_servers.Clear();
    m_text.clear();
}

const char16_t* CUnifyEntranceReserveStringParser::SplitReserveString(const char16_t* reserveString) {
    // A null input returns before anything is cleared, so the earlier list and text stay.
    if (!reserveString) return nullptr;
    m_servers.Clear();
    size_t count = 0;
    m_text = DirectoryText::ReserveField(reserveString, kMaxReserve, kMaxItems, u"baksvr=", kMaxText, &count);
    LogTrace(u"SplitReserveString Token Count = %d", static_cast<int32_t>(count));
    return m_text.empty() ? nullptr : m_text.c_str();
}

void CUnifyEntranceReserveStringParser::SetServerList(const char16_t* text) {
    if (!text || !text[0]) return;
    // The text may be this parser's own answer: copy it before the buffer is emptied.
    const std::u16string copy(text);
    m_text.clear();
    m_servers.Assign(copy.c_str(), kMaxText, u';', kMaxItems);
}

uint32_t CUnifyEntranceReserveStringParser::PickRandomServer() {
    if (m_servers.Count() == 0) return 0;
    const size_t index = static_cast<size_t>(tessaly2::Random()) % m_servers.Count();
    const std::u16string_view item = m_servers.Field(index);
    if (item.size() >= 25) return 0;
    const auto parts = DirectoryText::SplitKeepEmpty(item, u'_', 2);
    if (parts.size() < 2) return 0;
    // The first number fills the low 16 bits, the second the high 16: "65541_6" gives 5 | (6 <<
    // 16) = 393221.
    return (DirectoryText::Number(parts[0]) & 0xffffu) | ((DirectoryText::Number(parts[1]) & 0xffffu) << 16);
}

void CUnifyEntranceReserveStringParser::GetFieldText(int32_t n, int32_t* found, char16_t* buffer, uint32_t capacity) {
    m_servers.GetFieldText(n, found, buffer, capacity);
}

void CUnifyEntranceReserveStringParser::HasField(int32_t n, int32_t* found) { m_servers.HasField(n, found); }
