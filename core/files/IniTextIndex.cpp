#include "core/files/IniTextIndex.h"

#include <algorithm>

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

// FNV-1a of the folded units; 32 bits are plenty for telling names apart before comparing them.
uint32_t HashFolded(const char16_t* p, size_t n) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = Fold(p[i]);
        h = (h ^ static_cast<uint32_t>(c & 0xFF)) * 16777619u;
        h = (h ^ static_cast<uint32_t>(c >> 8)) * 16777619u;
    }
    return h;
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

// Folds the name; false for a name the index cannot hold. A line of the text is a header up to
// its first ']' and a key up to its first '=' with the blanks around it dropped, so a name that
// could match across those marks, or across a line break, is left to the scan.
bool FoldName(std::u16string& out, std::u16string_view name, char16_t mark) {
    out.resize(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (c == mark || IsBreak(c)) return false;
        out[i] = Fold(c);
    }
    return true;
}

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
    BeginBuild(m_text.size() / 16);
    const size_t n = m_text.size();
    for (size_t i = 0; i < n;) {
        size_t end = i;
        while (end < n && !IsBreak(m_text[end])) ++end;
        IndexLine(i, end);
        i = end < n ? end + 1 : n;  // each CR or LF ends a line, as for the scan
    }
    FinishBuild();
}

IniTextIndex IniTextIndex::FromUtf8(std::string_view bytes) {
    IniTextIndex index;
    index.BeginBuild(bytes.size() / 16);
    std::u16string& t = index.m_text;
    t.resize(bytes.size());  // never more units than bytes
    const size_t n = bytes.size();
    size_t written = 0;
    for (size_t i = 0; i < n;) {
        size_t end = i;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        // A break byte never continues a sequence, so decoding line by line gives the same text
        // as decoding the whole.
        const size_t begin = written;
        written += win::Utf8ToUtf16Into(bytes.substr(i, end - i), t.data() + written);
        index.IndexLine(begin, written);
        if (end < n) t[written++] = static_cast<char16_t>(bytes[end++]);
        i = end;
    }
    t.resize(written);
    index.FinishBuild();
    return index;
}

void IniTextIndex::BeginBuild(size_t expectedLines) {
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
    const std::u16string& t = m_text;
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
        h.hash = HashFolded(t.data() + h.nameBegin, h.nameLength);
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
    e.hash = HashFolded(t.data() + q, e.nameLength);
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
        if (m_text[a + i] != m_text[b + i] && Fold(m_text[a + i]) != Fold(m_text[b + i])) return false;
    }
    return true;
}

bool IniTextIndex::SameName(uint32_t begin, uint32_t length, std::u16string_view folded) const {
    if (length != folded.size()) return false;
    for (uint32_t i = 0; i < length; ++i) {
        if (Fold(m_text[begin + i]) != folded[i]) return false;
    }
    return true;
}

uint32_t IniTextIndex::FirstEntry(std::u16string_view section, std::u16string_view key) const {
    // Reused per thread, so a question allocates nothing.
    thread_local std::u16string folded;
    if (key.empty() || IsBlank(key.front()) || IsBlank(key.back())) return kScan;
    if (!FoldName(folded, section, u']')) return kScan;
    if (m_entrySlots.empty()) return kNone;
    uint32_t hash = HashFolded(folded.data(), folded.size());
    const size_t headerMask = m_headerSlots.size() - 1;
    uint32_t header = kNone;
    for (size_t slot = SlotOf(hash, headerMask); m_headerSlots[slot] != 0; slot = (slot + 1) & headerMask) {
        const uint32_t h = m_headerSlots[slot] - 1;
        if (m_headers[h].hash == hash && SameName(m_headers[h].nameBegin, m_headers[h].nameLength, folded)) {
            header = h;
            break;
        }
    }
    if (header == kNone) return kNone;
    if (!FoldName(folded, key, u'=')) return kScan;
    hash = HashFolded(folded.data(), folded.size());
    const size_t entryMask = m_entrySlots.size() - 1;
    for (size_t slot = SlotOf(hash, header, entryMask); m_entrySlots[slot] != 0; slot = (slot + 1) & entryMask) {
        const uint32_t e = m_entrySlots[slot] - 1;
        const Entry& entry = m_entries[e];
        if (entry.header == header && entry.hash == hash && SameName(entry.nameBegin, entry.nameLength, folded)) {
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
