#pragma once
// A decoded INI text with its sections and keys indexed once, so that each question the reader
// asks costs a hash look-up instead of a walk of the whole text:
//
//   files::IniTextIndex index(std::move(text));
//   index.VisitValues(u"FaceInfo", u"FaceID", [&](size_t begin, size_t length) {
//       return length != 0 && length < size;  // true stops: this is the value taken
//   });
//
// The answers are exactly those of the reader's scan (ScanIniValues): "[section]" at a line start
// (blanks and tabs before it allowed), the first such header winning; the section ends at the
// next "[" at a line start; key at a line start, then blanks and tabs, then "="; every matching
// line in text order; names compared without regard to case. Names the index cannot hold (a
// section with "]" or a line break, a key with "=", a line break or blanks at either end, an
// empty key) are answered by the scan itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace files {

struct IniValueSpan {
    size_t begin;
    size_t length;
    bool operator==(const IniValueSpan& o) const { return begin == o.begin && length == o.length; }
};

// Every value the reader could answer for the key, in the order it tries them, found by walking
// the text.
std::vector<IniValueSpan> ScanIniValues(const std::u16string& text, std::u16string_view section,
                                        std::u16string_view key);

class IniTextIndex {
public:
    IniTextIndex() = default;
    explicit IniTextIndex(std::u16string text);
    // Decodes UTF-8 bytes (after their mark) and indexes each line as it is decoded, so the text
    // is walked once; the text is the one win::Utf8ToUtf16 makes of the bytes.
    static IniTextIndex FromUtf8(std::string_view bytes);

    const std::u16string& text() const { return m_text; }

    // Calls visit(begin, length) for each value in order until it answers true; answers whether
    // one did.
    template <class Visit>
    bool VisitValues(std::u16string_view section, std::u16string_view key, Visit&& visit) const {
        const uint32_t first = m_scanOnly ? kScan : FirstEntry(section, key);
        if (first == kScan) {
            for (const IniValueSpan& v : ScanIniValues(m_text, section, key)) {
                if (visit(v.begin, v.length)) return true;
            }
            return false;
        }
        for (uint32_t e = first; e != kNone; e = m_entries[e].next) {
            if (visit(size_t{m_entries[e].valueBegin}, size_t{m_entries[e].valueLength})) return true;
        }
        return false;
    }

    // The same answers as a list (tests).
    std::vector<IniValueSpan> FindValues(std::u16string_view section, std::u16string_view key) const;

private:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    static constexpr uint32_t kScan = 0xFFFFFFFEu;  // names the index cannot hold

    struct Header {
        uint32_t nameBegin = 0, nameLength = 0;
        uint32_t hash = 0;
    };
    struct Entry {
        uint32_t header = 0;  // the header whose section holds the line
        uint32_t nameBegin = 0, nameLength = 0;
        uint32_t valueBegin = 0, valueLength = 0;
        uint32_t next = kNone;  // the next line of the same section and key
        uint32_t hash = 0;
    };

    // Built a line at a time: Begin, IndexLine for each line in text order, Finish.
    void BeginBuild(const char16_t* source, size_t expectedLines);
    // The line from begin up to its break (excluded).
    void IndexLine(size_t begin, size_t end);
    void FinishBuild();
    void AddHeaderSlot(uint32_t header);
    bool SameRange(uint32_t a, uint32_t b, uint32_t length) const;                   // of the text being built
    bool SameName(uint32_t begin, uint32_t length, std::u16string_view name) const;  // without regard to case
    // The first line of the key in the section, kNone when there is none, kScan for names left
    // to the scan.
    uint32_t FirstEntry(std::u16string_view section, std::u16string_view key) const;

    std::u16string m_text;
    std::vector<Header> m_headers;  // only the first header of each name
    std::vector<Entry> m_entries;
    // Open addressing: index + 1 into m_headers / m_entries (0 is free); sizes are powers of 2.
    std::vector<uint32_t> m_headerSlots;
    std::vector<uint32_t> m_entrySlots;  // the first line of each section and key
    bool m_scanOnly = false;             // too many lines to index: every question is scanned
    uint32_t m_current = kNone;          // while building: the live header of the line's section
    size_t m_lines = 0;                  // while building: lines indexed
    const char16_t* m_source = nullptr;  // while building: the text indexed
};

}  // namespace files
