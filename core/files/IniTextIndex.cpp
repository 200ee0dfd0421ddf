#include "core/files/IniTextIndex.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/kernel32/CodePage.h"
#include "platform/winfile/NoCase.h"

namespace files {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

inline char16_t Fold(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
    return win::FoldCase(c);
}

// Only blanks and tabs between the line's start and pos.
bool AtLineStart(const std::u16string& t, size_t pos) {
    while (pos > 0 && IsBlank(t[pos - 1])) --pos;
    return pos == 0 || IsBreak(t[pos - 1]);
}

// First place at or after from where the folded text appears, ending before end.
size_t FindNoCase(const std::u16string& t, std::u16string_view what, size_t from, size_t end) {
    if (what.size() > end) return std::u16string::npos;
    const std::u16string folded = win::FoldCaseCopy(what);
    if (folded.empty()) return from <= end ? from : std::u16string::npos;
    for (size_t pos = from; pos + folded.size() <= end; ++pos) {
        if (Fold(t[pos]) != folded[0]) continue;
        size_t i = 1;
        while (i < folded.size() && Fold(t[pos + i]) == folded[i]) ++i;
        if (i == folded.size()) return pos;
    }
    return std::u16string::npos;
}

// A hash of the folded units, four at a time: names are short, and a look-up hashes its names
// once per question.
uint32_t HashFolded(const char16_t* p, size_t n) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const uint64_t w = uint64_t{Fold(p[i])} | uint64_t{Fold(p[i + 1])} << 16 | uint64_t{Fold(p[i + 2])} << 32 |
                           uint64_t{Fold(p[i + 3])} << 48;
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    uint64_t w = 0;
    for (; i < n; ++i) w = w << 16 | Fold(p[i]);
    h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
    return static_cast<uint32_t>(h ^ h >> 29);
}

// The hash of a name asked for; false for a name the index cannot hold. A line of the text is a
// header up to its first ']' and a key up to its first '=' with the blanks around it dropped, so
// a name that could match across those marks, or across a line break, is left to the scan.
bool HashQuery(std::u16string_view name, char16_t mark, uint32_t& hash) {
    for (char16_t c : name)
        if (c == mark || IsBreak(c)) return false;
    hash = HashFolded(name.data(), name.size());
    return true;
}

// Slot of a key line: its name's hash joined with its header, spread over the table.
size_t SlotOf(uint32_t hash, uint32_t header, size_t mask) {
    const uint64_t mixed = (uint64_t{hash} << 32 | header) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(mixed >> 32) & mask;
}
size_t SlotOf(uint32_t hash, size_t mask) { return static_cast<size_t>(hash * 0x9E3779B1u) & mask; }

size_t TableSize(size_t count) {
    size_t size = 8;
    while (size < count * 2) size *= 2;
    return size;
}

// A hostile file of a few bytes a line would make a table many times its size; past this many
// lines the scan answers instead.
constexpr size_t kMaxIndexedLines = size_t{1} << 21;

}  // namespace

std::vector<IniValueSpan> ScanIniValues(const std::u16string& t, std::u16string_view section, std::u16string_view key) {
    std::vector<IniValueSpan> values;
    const std::u16string header = u"[" + std::u16string(section) + u"]";
    size_t pos = 0;
    size_t body = std::u16string::npos;
    while ((pos = FindNoCase(t, header, pos, t.size())) != std::u16string::npos) {
        if (AtLineStart(t, pos)) {
            body = pos + header.size();
            break;
        }
        ++pos;
    }
    if (body == std::u16string::npos) return values;
    size_t end = body;
    for (; end < t.size(); ++end) {
        if (t[end] == u'[' && AtLineStart(t, end)) break;
    }
    size_t from = body;
    while ((pos = FindNoCase(t, key, from, end)) != std::u16string::npos) {
        from = pos + 1;
        if (!AtLineStart(t, pos)) continue;
        size_t p = pos + key.size();
        while (p < end && IsBlank(t[p])) ++p;
        if (p >= end || t[p] != u'=') continue;
        ++p;
        while (p < end && IsBlank(t[p])) ++p;
        size_t e = p;
        while (e < end && !IsBreak(t[e])) ++e;
        while (e > p && IsBlank(t[e - 1])) --e;
        values.push_back(IniValueSpan{p, e - p});
    }
    return values;
}

IniTextIndex::IniTextIndex(std::u16string text) : m_text(std::move(text)) {
    BeginBuild(m_text.data(), m_text.size() / 16);
    const size_t n = m_text.size();
    for (size_t i = 0; i < n;) {
        size_t end = i;
        while (end < n && !IsBreak(m_text[end])) ++end;
        IndexLine(i, end);
        i = end < n ? end + 1 : n;  // each CR or LF ends a line, as for the scan
    }
    FinishBuild();
    m_source = nullptr;
}

namespace {

// The first CR or LF at or after from, or the end; eight bytes at a time while none is in them.
size_t FindBreak(std::string_view bytes, size_t from) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    const size_t n = bytes.size();
    for (; from + 8 <= n; from += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + from, 8);
        const uint64_t cr = word ^ (kOnes * '\r'), lf = word ^ (kOnes * '\n');
        if (((cr - kOnes) & ~cr & kHighs) | ((lf - kOnes) & ~lf & kHighs)) break;  // a zero byte in either
    }
    while (from < n && bytes[from] != '\r' && bytes[from] != '\n') ++from;
    return from;
}

}  // namespace

IniTextIndex IniTextIndex::FromUtf8(std::string_view bytes) {
    // Decoded into a buffer kept per thread (never more units than bytes), indexed line by line
    // as it goes, and copied into the text once at the end.
    thread_local std::unique_ptr<char16_t[]> buffer;
    thread_local size_t capacity = 0;
    if (capacity < bytes.size()) {
        capacity = std::max(bytes.size(), size_t{4096});
        buffer.reset(new char16_t[capacity]);
    }
    char16_t* const t = buffer.get();
    IniTextIndex index;
    index.BeginBuild(t, bytes.size() / 16);
    const size_t n = bytes.size();
    size_t written = 0;
    for (size_t i = 0; i < n;) {
        const size_t end = FindBreak(bytes, i);
        // A break byte never continues a sequence, so decoding line by line gives the same text
        // as decoding the whole.
        const size_t begin = written;
        written += win::Utf8ToUtf16Into(bytes.substr(i, end - i), t + written);
        index.IndexLine(begin, written);
        if (end < n) t[written++] = static_cast<char16_t>(bytes[end]);
        i = end + 1;
    }
    index.FinishBuild();
    index.m_text.assign(t, written);
    index.m_source = nullptr;
    // Only a buffer of the size of the hall's usual files stays with the thread.
    if (capacity > (size_t{1} << 16)) {
        buffer.reset();
        capacity = 0;
    }
    return index;
}

void IniTextIndex::BeginBuild(const char16_t* source, size_t expectedLines) {
    m_source = source;
    m_headers.clear();
    m_entries.clear();
    m_entries.reserve(std::min(expectedLines, size_t{1} << 16));
    m_headerSlots.assign(8, 0);
    m_entrySlots.clear();
    m_scanOnly = false;
    m_current = kNone;
    m_lines = 0;
}

void IniTextIndex::AddHeaderSlot(uint32_t header) {
    const size_t mask = m_headerSlots.size() - 1;
    size_t slot = SlotOf(m_headers[header].hash, mask);
    while (m_headerSlots[slot] != 0) slot = (slot + 1) & mask;
    m_headerSlots[slot] = header + 1;
}

void IniTextIndex::IndexLine(size_t begin, size_t end) {
    if (m_scanOnly) return;
    const char16_t* const t = m_source;
    size_t q = begin;
    while (q < end && IsBlank(t[q])) ++q;
    if (q == end) return;
    if (++m_lines > kMaxIndexedLines) {
        m_headers.clear();
        m_entries.clear();
        m_entries.shrink_to_fit();
        m_headerSlots.clear();
        m_scanOnly = true;
        return;
    }
    if (t[q] == u'[') {
        // Every '[' at a line start ends a section, even one the index cannot name.
        m_current = kNone;
        size_t close = q + 1;
        while (close < end && t[close] != u']') ++close;
        if (close == end) return;
        Header h;
        h.nameBegin = static_cast<uint32_t>(q + 1);
        h.nameLength = static_cast<uint32_t>(close - q - 1);
        h.hash = HashFolded(t + h.nameBegin, h.nameLength);
        // The first header of each name wins; the lines of a later one are never answered.
        const size_t mask = m_headerSlots.size() - 1;
        for (size_t slot = SlotOf(h.hash, mask); m_headerSlots[slot] != 0; slot = (slot + 1) & mask) {
            const Header& other = m_headers[m_headerSlots[slot] - 1];
            if (other.hash == h.hash && other.nameLength == h.nameLength &&
                SameRange(other.nameBegin, h.nameBegin, h.nameLength)) {
                return;
            }
        }
        m_current = static_cast<uint32_t>(m_headers.size());
        m_headers.push_back(h);
        if (m_headers.size() * 2 > m_headerSlots.size()) {
            m_headerSlots.assign(m_headerSlots.size() * 2, 0);
            for (uint32_t k = 0; k < m_headers.size(); ++k) AddHeaderSlot(k);
        } else {
            AddHeaderSlot(m_current);
        }
        return;
    }
    if (m_current == kNone) return;
    size_t eq = q;
    while (eq < end && t[eq] != u'=') ++eq;
    if (eq == end || eq == q) return;  // no '=', or an empty name no key asks for
    size_t nameEnd = eq;
    while (IsBlank(t[nameEnd - 1])) --nameEnd;  // t[q] is not blank
    size_t v = eq + 1;
    while (v < end && IsBlank(t[v])) ++v;
    size_t ve = end;
    while (ve > v && IsBlank(t[ve - 1])) --ve;
    Entry e;
    e.header = m_current;
    e.nameBegin = static_cast<uint32_t>(q);
    e.nameLength = static_cast<uint32_t>(nameEnd - q);
    e.valueBegin = static_cast<uint32_t>(v);
    e.valueLength = static_cast<uint32_t>(ve - v);
    e.hash = HashFolded(t + q, e.nameLength);
    m_entries.push_back(e);
}

void IniTextIndex::FinishBuild() {
    if (m_scanOnly) return;
    // The lines are chained from the last one back, so each chain ends up in text order with its
    // first line in the table.
    m_entrySlots.assign(TableSize(m_entries.size()), 0);
    const size_t mask = m_entrySlots.size() - 1;
    for (uint32_t i = static_cast<uint32_t>(m_entries.size()); i-- > 0;) {
        Entry& e = m_entries[i];
        size_t slot = SlotOf(e.hash, e.header, mask);
        for (; m_entrySlots[slot] != 0; slot = (slot + 1) & mask) {
            const Entry& other = m_entries[m_entrySlots[slot] - 1];
            if (other.header == e.header && other.hash == e.hash && other.nameLength == e.nameLength &&
                SameRange(other.nameBegin, e.nameBegin, e.nameLength)) {
                e.next = m_entrySlots[slot] - 1;
                break;
            }
        }
        m_entrySlots[slot] = i + 1;
    }
}

bool IniTextIndex::SameRange(uint32_t a, uint32_t b, uint32_t length) const {
    for (uint32_t i = 0; i < length; ++i) {
        if (m_source[a + i] != m_source[b + i] && Fold(m_source[a + i]) != Fold(m_source[b + i])) return false;
    }
    return true;
}

bool IniTextIndex::SameName(uint32_t begin, uint32_t length, std::u16string_view name) const {
    if (length != name.size()) return false;
    const char16_t* t = m_text.data() + begin;
    for (uint32_t i = 0; i < length; ++i) {
        if (t[i] != name[i] && Fold(t[i]) != Fold(name[i])) return false;
    }
    return true;
}

uint32_t IniTextIndex::FirstEntry(std::u16string_view section, std::u16string_view key) const {
    if (key.empty() || IsBlank(key.front()) || IsBlank(key.back())) return kScan;
    uint32_t hash = 0;
    if (!HashQuery(section, u']', hash)) return kScan;
    if (m_entrySlots.empty()) return kNone;
    const size_t headerMask = m_headerSlots.size() - 1;
    uint32_t header = kNone;
    for (size_t slot = SlotOf(hash, headerMask); m_headerSlots[slot] != 0; slot = (slot + 1) & headerMask) {
        const uint32_t h = m_headerSlots[slot] - 1;
        if (m_headers[h].hash == hash && SameName(m_headers[h].nameBegin, m_headers[h].nameLength, section)) {
            header = h;
            break;
        }
    }
    if (header == kNone) return kNone;
    if (!HashQuery(key, u'=', hash)) return kScan;
    const size_t entryMask = m_entrySlots.size() - 1;
    for (size_t slot = SlotOf(hash, header, entryMask); m_entrySlots[slot] != 0; slot = (slot + 1) & entryMask) {
        const uint32_t e = m_entrySlots[slot] - 1;
        const Entry& entry = m_entries[e];
        if (entry.header == header && entry.hash == hash && SameName(entry.nameBegin, entry.nameLength, key)) {
            return e;
        }
    }
    return kNone;
}

std::vector<IniValueSpan> IniTextIndex::FindValues(std::u16string_view section, std::u16string_view key) const {
    std::vector<IniValueSpan> values;
    VisitValues(section, key, [&values](size_t begin, size_t length) {
        values.push_back(IniValueSpan{begin, length});
        return false;
    });
    return values;
}

}  // namespace files
