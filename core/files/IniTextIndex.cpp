#include "core/files/IniTextIndex.h"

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

IniTextIndex::IniTextIndex(std::u16string text) : m_text(std::move(text)) { Build(); }

void IniTextIndex::Build() {
    const std::u16string& t = m_text;
    const size_t n = t.size();
    std::vector<Header> headers;  // every header line, duplicates too
    std::vector<Entry> entries;   // key lines; header indexes into headers for now
    uint32_t current = kNone;
    for (size_t i = 0; i < n;) {
        size_t q = i;
        while (q < n && IsBlank(t[q])) ++q;
        size_t end = q;
        while (end < n && !IsBreak(t[end])) ++end;
        i = end < n ? end + 1 : n;  // each CR or LF ends a line, as for the scan
        if (q == end) continue;
        if (headers.size() + entries.size() >= kMaxIndexedLines) {
            m_headers.clear();
            m_entries.clear();
            m_headerSlots.clear();
            m_entrySlots.clear();
            m_scanOnly = true;
            return;
        }
        if (t[q] == u'[') {
            // Every '[' at a line start ends a section, even one the index cannot name.
            current = kNone;
            size_t close = q + 1;
            while (close < end && t[close] != u']') ++close;
            if (close == end) continue;
            Header h;
            h.nameBegin = static_cast<uint32_t>(q + 1);
            h.nameLength = static_cast<uint32_t>(close - q - 1);
            h.hash = HashFolded(t.data() + h.nameBegin, h.nameLength);
            current = static_cast<uint32_t>(headers.size());
            headers.push_back(h);
            continue;
        }
        if (current == kNone) continue;
        size_t eq = q;
        while (eq < end && t[eq] != u'=') ++eq;
        if (eq == end || eq == q) continue;  // no '=', or an empty name no key asks for
        size_t nameEnd = eq;
        while (IsBlank(t[nameEnd - 1])) --nameEnd;  // t[q] is not blank
        size_t v = eq + 1;
        while (v < end && IsBlank(t[v])) ++v;
        size_t ve = end;
        while (ve > v && IsBlank(t[ve - 1])) --ve;
        Entry e;
        e.header = current;
        e.nameBegin = static_cast<uint32_t>(q);
        e.nameLength = static_cast<uint32_t>(nameEnd - q);
        e.valueBegin = static_cast<uint32_t>(v);
        e.valueLength = static_cast<uint32_t>(ve - v);
        e.hash = HashFolded(t.data() + q, e.nameLength);
        entries.push_back(e);
    }

    // The first header of each name wins; the lines of a later one are never answered.
    std::vector<uint32_t> live(headers.size(), kNone);
    m_headerSlots.assign(TableSize(headers.size()), 0);
    const size_t headerMask = m_headerSlots.size() - 1;
    for (size_t h = 0; h < headers.size(); ++h) {
        const Header& header = headers[h];
        size_t slot = SlotOf(header.hash, headerMask);
        bool duplicate = false;
        for (; m_headerSlots[slot] != 0; slot = (slot + 1) & headerMask) {
            const Header& other = m_headers[m_headerSlots[slot] - 1];
            if (other.hash == header.hash && other.nameLength == header.nameLength &&
                SameRange(other.nameBegin, header.nameBegin, header.nameLength)) {
                duplicate = true;
                break;
            }
        }
        if (duplicate) continue;
        live[h] = static_cast<uint32_t>(m_headers.size());
        m_headers.push_back(header);
        m_headerSlots[slot] = static_cast<uint32_t>(m_headers.size());
    }

    m_entries.reserve(entries.size());
    for (Entry& e : entries) {
        if (live[e.header] == kNone) continue;
        e.header = live[e.header];
        m_entries.push_back(e);
    }
    m_entrySlots.assign(TableSize(m_entries.size()), 0);
    const size_t entryMask = m_entrySlots.size() - 1;
    std::vector<uint32_t> tail(m_entries.size(), kNone);  // last line of each chain, by its first
    for (uint32_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        size_t slot = SlotOf(e.hash, e.header, entryMask);
        for (; m_entrySlots[slot] != 0; slot = (slot + 1) & entryMask) {
            const uint32_t first = m_entrySlots[slot] - 1;
            const Entry& other = m_entries[first];
            if (other.header == e.header && other.hash == e.hash && other.nameLength == e.nameLength &&
                SameRange(other.nameBegin, e.nameBegin, e.nameLength)) {
                m_entries[tail[first]].next = i;
                tail[first] = i;
                break;
            }
        }
        if (m_entrySlots[slot] == 0) {
            m_entrySlots[slot] = i + 1;
            tail[i] = i;
        }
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
