#include "platform/winfile/ProfileString.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel32/CodePage.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/NoCase.h"

namespace win {
namespace {

std::atomic<uint32_t> g_writeGeneration{1};

enum class Encoding { Ansi, Utf8, Utf16 };

// A profile file as units of its own encoding: UTF-16 units for a UTF-16 file, bytes (each in
// one char16_t) for the other two, so untouched lines go back exactly as they were read.
struct ProfileFile {
    Encoding encoding = Encoding::Ansi;
    std::u16string units;
    bool existed = false;
};

// A text handed in by a caller: wide, narrow, or null.
struct Arg {
    const char16_t* wide = nullptr;
    const char* narrow = nullptr;
    bool IsNull() const { return !wide && !narrow; }
};

void Log(const std::u16string& text) { OutputDebugStringW(text.c_str()); }

void LogTooLarge(const char16_t* operation, const std::u16string& path, uint64_t size) {
    const std::string digits = std::to_string(size);
    Log(u"ProfileString::" + std::u16string(operation) + u" " + path + u" is too large (" +
        std::u16string(digits.begin(), digits.end()) + u" bytes)");
}

std::string Narrow(std::u16string_view units) {
    std::string out(units.size(), '\0');
    for (size_t i = 0; i < units.size(); ++i) out[i] = static_cast<char>(units[i] & 0xFF);
    return out;
}

std::u16string Widen(std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<uint8_t>(bytes[i]);
    return out;
}

// Units of the file to text.
std::u16string Decode(Encoding e, std::u16string_view units) {
    switch (e) {
        case Encoding::Utf16:
            return std::u16string(units);
        case Encoding::Utf8:
            return Utf8ToUtf16(Narrow(units));
        case Encoding::Ansi:
            break;
    }
    return MultiByteToWide(CP_ACP, Narrow(units));
}

// A caller's text to units of the file.
std::u16string ToUnits(Encoding e, const Arg& a) {
    if (a.wide) {
        switch (e) {
            case Encoding::Utf16:
                return a.wide;
            case Encoding::Utf8:
                return Widen(Utf16ToUtf8(a.wide));
            case Encoding::Ansi:
                break;
        }
        return Widen(WideToMultiByte(CP_ACP, a.wide));
    }
    if (!a.narrow) return {};
    return e == Encoding::Utf16 ? MultiByteToWide(CP_ACP, a.narrow) : Widen(a.narrow);
}

std::optional<std::u16string> PathOf(const Arg& file) {
    if (file.wide) return std::u16string(file.wide);
    if (file.narrow) return MultiByteToWide(CP_ACP, file.narrow);
    return std::nullopt;
}

// Profile files without a folder lie in the Windows folder, as on Windows.
std::u16string FullPath(const std::u16string& path) {
    if (path.find(u'\\') == std::u16string::npos && path.find(u'/') == std::u16string::npos &&
        path.find(u':') == std::u16string::npos) {
        return u"C:\\Windows\\" + path;
    }
    return path;
}

enum class Loaded { Ok, TooLarge, Failed };

// Ok for a file read whole and for a missing one (an empty file that does not exist yet).
// Profile files are read and rewritten whole at every call, so one far larger than any the hall
// keeps is refused: by the same limit as the module's reader, so both refuse the same files.
Loaded Load(const std::u16string& path, ProfileFile& f, uint64_t& size) {
    std::vector<uint8_t> bytes;
    switch (ReadFileBytesLimited(path, bytes, kMaxTextFileBytes, &size)) {
        case ReadResult::Ok:
            break;
        case ReadResult::TooLarge:
            return Loaded::TooLarge;
        case ReadResult::Missing:
        case ReadResult::Failed:
            if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return Loaded::Failed;
            f = ProfileFile{};
            return Loaded::Ok;
    }
    f.existed = true;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        f.encoding = Encoding::Utf16;
        const size_t count = (bytes.size() - 2) / 2;  // an odd last byte holds no whole unit
        f.units.resize(count);
        for (size_t i = 0; i < count; ++i) {
            f.units[i] = static_cast<char16_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
        }
        return Loaded::Ok;
    }
    size_t start = 0;
    f.encoding = Encoding::Ansi;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        f.encoding = Encoding::Utf8;
        start = 3;
    }
    f.units.resize(bytes.size() - start);
    for (size_t i = start; i < bytes.size(); ++i) f.units[i - start] = bytes[i];
    return Loaded::Ok;
}

std::vector<uint8_t> Encode(const ProfileFile& f) {
    std::vector<uint8_t> bytes;
    if (f.encoding == Encoding::Utf16) {
        bytes.reserve(2 + f.units.size() * 2);
        bytes.push_back(0xFF);
        bytes.push_back(0xFE);
        for (char16_t u : f.units) {
            bytes.push_back(static_cast<uint8_t>(u & 0xFF));
            bytes.push_back(static_cast<uint8_t>(u >> 8));
        }
        return bytes;
    }
    if (f.encoding == Encoding::Utf8) bytes = {0xEF, 0xBB, 0xBF};
    for (char16_t u : f.units) bytes.push_back(static_cast<uint8_t>(u & 0xFF));
    return bytes;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Units of the character at i. A file without a mark holds code-page-936 bytes, where a lead
// byte 0x81-0xFE and a trail byte 0x40-0xFE (not 0x7F) make one character: a trail byte such as
// '[' or ']' is part of it and never a mark of the line. Line breaks and blanks are never trail bytes.
size_t UnitsAt(Encoding e, std::u16string_view t, size_t i) {
    if (e != Encoding::Ansi || i + 1 >= t.size()) return 1;
    const char16_t lead = t[i], trail = t[i + 1];
    return (lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F) ? 2 : 1;
}

// First unit c that starts a character, from i on; the end when there is none.
size_t FindChar(Encoding e, std::u16string_view t, char16_t c, size_t i, size_t end) {
    while (i < end && t[i] != c) i += UnitsAt(e, t, i);
    return std::min(i, end);
}

enum class LineKind { Other, Section, Entry };

struct Line {
    size_t begin = 0;  // first unit of the line
    size_t end = 0;    // end of its content, before the line break
    size_t next = 0;   // first unit after the line break
    LineKind kind = LineKind::Other;
    size_t nameBegin = 0, nameEnd = 0;    // section name or key, trimmed
    size_t valueBegin = 0, valueEnd = 0;  // entry value, trimmed
};

std::vector<Line> SplitLines(Encoding e, const std::u16string& t) {
    std::vector<Line> lines;
    size_t i = 0;
    while (i < t.size()) {
        Line l;
        l.begin = i;
        while (i < t.size() && t[i] != u'\r' && t[i] != u'\n') ++i;
        l.end = i;
        if (i < t.size() && t[i] == u'\r') ++i;
        if (i < t.size() && t[i] == u'\n' && (i == l.end || t[i - 1] == u'\r')) ++i;
        l.next = i;
        size_t p = l.begin;
        while (p < l.end && IsBlank(t[p])) ++p;
        if (p < l.end && t[p] == u'[') {
            l.kind = LineKind::Section;
            l.nameBegin = p + 1;
            l.nameEnd = FindChar(e, t, u']', p + 1, l.end);
        } else if (p < l.end && t[p] != u';') {
            const size_t eq = FindChar(e, t, u'=', p, l.end);
            if (eq < l.end) {
                l.kind = LineKind::Entry;
                l.nameBegin = p;
                l.nameEnd = eq;
                l.valueBegin = eq + 1;
                l.valueEnd = l.end;
            }
        }
        auto trim = [&t](size_t& b, size_t& e) {
            while (b < e && IsBlank(t[b])) ++b;
            while (e > b && IsBlank(t[e - 1])) --e;
        };
        trim(l.nameBegin, l.nameEnd);
        if (l.kind == LineKind::Entry) trim(l.valueBegin, l.valueEnd);
        lines.push_back(l);
    }
    return lines;
}

struct Located {
    std::vector<Line> lines;
    std::optional<size_t> header;  // line of the section header
    size_t sectionEnd = 0;         // first line after the section
    std::optional<size_t> entry;   // line of the key
};

Located Locate(const ProfileFile& f, const std::u16string& sectionText, const std::u16string* keyText) {
    Located at;
    at.lines = SplitLines(f.encoding, f.units);
    const auto& t = f.units;
    auto name = [&](const Line& l) {
        return Decode(f.encoding, std::u16string_view(t).substr(l.nameBegin, l.nameEnd - l.nameBegin));
    };
    for (size_t i = 0; i < at.lines.size(); ++i) {
        if (at.lines[i].kind == LineKind::Section && EqualsNoCase(name(at.lines[i]), sectionText)) {
            at.header = i;
            break;
        }
    }
    if (!at.header) return at;
    size_t i = *at.header + 1;
    for (; i < at.lines.size() && at.lines[i].kind != LineKind::Section; ++i) {
        if (keyText && !at.entry && at.lines[i].kind == LineKind::Entry && EqualsNoCase(name(at.lines[i]), *keyText)) {
            at.entry = i;
        }
    }
    at.sectionEnd = i;
    return at;
}

// What a read answers, in units of the file.
struct ReadAnswer {
    std::vector<std::u16string> items;  // a list (section names or keys) ...
    bool isList = false;
    std::optional<std::u16string> value;  // ... or the value of one key
};

ReadAnswer ReadUnits(const ProfileFile& f, const Arg& section, const Arg& key) {
    ReadAnswer r;
    const auto& t = f.units;
    auto unitsOf = [&t](size_t b, size_t e) { return t.substr(b, e - b); };
    if (section.IsNull()) {
        r.isList = true;
        for (const Line& l : SplitLines(f.encoding, t)) {
            if (l.kind == LineKind::Section) r.items.push_back(unitsOf(l.nameBegin, l.nameEnd));
        }
        return r;
    }
    const std::u16string sectionText = Decode(f.encoding, ToUnits(f.encoding, section));
    std::optional<std::u16string> keyText;
    if (!key.IsNull()) keyText = Decode(f.encoding, ToUnits(f.encoding, key));
    Located at = Locate(f, sectionText, keyText ? &*keyText : nullptr);
    if (!keyText) {
        r.isList = true;
        if (!at.header) return r;
        for (size_t i = *at.header + 1; i < at.sectionEnd; ++i) {
            if (at.lines[i].kind == LineKind::Entry)
                r.items.push_back(unitsOf(at.lines[i].nameBegin, at.lines[i].nameEnd));
        }
        return r;
    }
    if (at.entry) {
        const Line& l = at.lines[*at.entry];
        std::u16string v = unitsOf(l.valueBegin, l.valueEnd);
        // A value in matching quotes comes back without them.
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) {
            v = v.substr(1, v.size() - 2);
        }
        r.value = std::move(v);
    }
    return r;
}

template <class Char>
uint32_t CopyOut(const std::basic_string<Char>& text, Char* buffer, uint32_t size) {
    size_t n = std::min<size_t>(text.size(), size - 1);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), buffer);
    buffer[n] = 0;
    return static_cast<uint32_t>(n);
}

// Names one after the other, each with its terminator, and one more terminator at the end; when
// they do not fit, the list is cut and closed with two terminators and size - 2 answered.
template <class Char>
uint32_t CopyList(const std::vector<std::basic_string<Char>>& items, Char* buffer, uint32_t size) {
    std::basic_string<Char> all;
    for (const auto& item : items) {
        all += item;
        all.push_back(0);
    }
    if (all.empty()) {
        buffer[0] = 0;
        if (size > 1) buffer[1] = 0;  // an empty list is still closed by two terminators
        return 0;
    }
    if (all.size() + 1 <= size) {
        std::copy(all.begin(), all.end(), buffer);
        buffer[all.size()] = 0;
        return static_cast<uint32_t>(all.size());
    }
    if (size < 2) {
        buffer[0] = 0;
        return 0;
    }
    std::copy(all.begin(), all.begin() + (size - 2), buffer);
    buffer[size - 2] = 0;
    buffer[size - 1] = 0;
    return size - 2;
}

template <class Char>
std::basic_string<Char> TrimDefault(const Char* value) {
    std::basic_string<Char> d = value ? value : std::basic_string<Char>();
    while (!d.empty() && d.back() == Char(' ')) d.pop_back();
    return d;
}

// The value text in the caller's form.
std::u16string OutWide(Encoding e, const std::u16string& units) { return Decode(e, units); }
std::string OutNarrow(Encoding e, const std::u16string& units) {
    return e == Encoding::Utf16 ? WideToMultiByte(CP_ACP, units) : Narrow(units);
}

template <class Char>
uint32_t GetProfile(const Arg& section, const Arg& key, const Char* defaultValue, Char* buffer, uint32_t size,
                    const Arg& file) {
    if (!buffer || size == 0) return 0;
    auto path = PathOf(file);
    ProfileFile f;
    uint64_t fileSize = 0;
    const Loaded loaded = path ? Load(FullPath(*path), f, fileSize) : Loaded::Failed;
    if (path && loaded == Loaded::TooLarge) LogTooLarge(u"GetPrivateProfileString", *path, fileSize);
    if (path && loaded == Loaded::Failed) Log(u"GetPrivateProfileString: cannot read " + *path);
    ReadAnswer r = loaded == Loaded::Ok ? ReadUnits(f, section, key) : ReadAnswer{};
    if (loaded != Loaded::Ok && (section.IsNull() || key.IsNull())) r.isList = true;
    auto out = [&f](const std::u16string& units) {
        if constexpr (std::is_same_v<Char, char16_t>) {
            return OutWide(f.encoding, units);
        } else {
            return OutNarrow(f.encoding, units);
        }
    };
    if (r.isList) {
        std::vector<std::basic_string<Char>> items;
        for (const auto& item : r.items) items.push_back(out(item));
        return CopyList(items, buffer, size);
    }
    if (r.value) return CopyOut(out(*r.value), buffer, size);
    return CopyOut(TrimDefault(defaultValue), buffer, size);
}

// In a file without a mark a narrow name is bytes of code page 936: one that ends in a lead byte
// would take the ']' or '=' written after it as its trail byte, so the line would never be read
// back and every write would add another copy. Files with a mark pair no bytes, so there any name
// is read back as written.
bool EndsInLeadByte(const Arg& name) {
    if (!name.narrow) return false;
    bool lead = false;
    for (const char* p = name.narrow; *p; ++p) {
        const uint8_t b = static_cast<uint8_t>(*p);
        lead = !lead && b >= 0x81 && b <= 0xFE;  // what follows a lead is its trail, or no lead anyway
    }
    return lead;
}

bool HasLineBreak(const std::u16string& units) { return units.find_first_of(u"\r\n") != std::u16string::npos; }

// One entry applied to the file's units, as one write call does; false when it is refused. path
// names the file in the log. The section is not null.
bool Apply(ProfileFile& f, const Arg& section, const Arg& key, const Arg& value, const std::u16string& path) {
    const std::u16string sectionUnits = ToUnits(f.encoding, section);
    const std::u16string keyUnits = ToUnits(f.encoding, key);
    const std::u16string valueUnits = ToUnits(f.encoding, value);
    // A line break, or a name that would read back as something else, would add lines of its own
    // to the file; such an entry is refused rather than written.
    // Names are read back trimmed, so blanks around one would never find it again.
    auto padded = [](const std::u16string& u) { return IsBlank(u.front()) || IsBlank(u.back()); };
    const bool ansi = f.encoding == Encoding::Ansi;
    const bool badSection = sectionUnits.empty() || HasLineBreak(sectionUnits) || (ansi && EndsInLeadByte(section)) ||
                            FindChar(f.encoding, sectionUnits, u']', 0, sectionUnits.size()) < sectionUnits.size() ||
                            padded(sectionUnits);
    const bool badKey = !key.IsNull() && (keyUnits.empty() || HasLineBreak(keyUnits) || (ansi && EndsInLeadByte(key)) ||
                                          keyUnits.find(u'=') != std::u16string::npos || keyUnits.front() == u'[' ||
                                          keyUnits.front() == u';' || padded(keyUnits));
    if (badSection || badKey || HasLineBreak(valueUnits)) {
        Log(u"WritePrivateProfileString: refused an entry that would break the lines of " + path);
        return false;
    }
    const std::u16string sectionText = Decode(f.encoding, sectionUnits);
    const std::u16string keyText = Decode(f.encoding, keyUnits);
    Located at = Locate(f, sectionText, key.IsNull() ? nullptr : &keyText);
    std::u16string& t = f.units;
    static const std::u16string kBreak = u"\r\n";

    if (key.IsNull()) {
        if (!at.header) return true;  // nothing to delete
        const size_t from = at.lines[*at.header].begin;
        const size_t to = at.sectionEnd < at.lines.size() ? at.lines[at.sectionEnd].begin : t.size();
        t.erase(from, to - from);
        return true;
    }
    if (value.IsNull()) {
        if (!at.entry) return true;
        const Line& l = at.lines[*at.entry];
        t.erase(l.begin, l.next - l.begin);
        return true;
    }
    if (at.entry) {
        const Line& l = at.lines[*at.entry];
        // The line keeps its indentation and the key as the file spells it.
        std::u16string line = t.substr(l.begin, l.nameEnd - l.begin) + u"=" + valueUnits;
        t.replace(l.begin, l.end - l.begin, line);
    } else if (at.header) {
        // After the section's last line that is not blank, so blank lines between sections stay.
        size_t last = *at.header;
        for (size_t i = *at.header + 1; i < at.sectionEnd; ++i) {
            const Line& l = at.lines[i];
            bool blank = std::all_of(t.begin() + static_cast<std::ptrdiff_t>(l.begin),
                                     t.begin() + static_cast<std::ptrdiff_t>(l.end), IsBlank);
            if (!blank) last = i;
        }
        const Line& l = at.lines[last];
        std::u16string insert = keyUnits + u"=" + valueUnits + kBreak;
        if (l.next == l.end) insert = kBreak + keyUnits + u"=" + valueUnits;  // the file's last line had no break
        t.insert(l.next, insert);
    } else {
        if (!t.empty() && t.back() != u'\n' && t.back() != u'\r') t += kBreak;
        t += u"[" + sectionUnits + u"]" + kBreak + keyUnits + u"=" + valueUnits + kBreak;
    }
    return true;
}

// The file's new bytes in place: over the old file, or, with createOnly, only while nothing has
// its name (false then when another writer made it meanwhile).
bool Store(const ProfileFile& f, const std::u16string& fullPath, const std::u16string& path, bool createOnly) {
    const std::vector<uint8_t> bytes = Encode(f);
    // Never grow a file past what the readers take: every entry in it would become unreadable.
    if (bytes.size() > kMaxTextFileBytes) {
        LogTooLarge(u"WritePrivateProfileString", path, bytes.size());
        return false;
    }
    const bool written = createOnly ? CreateNewFileBytes(fullPath, bytes.data(), bytes.size())
                                    : WriteFileBytes(fullPath, bytes.data(), bytes.size());
    if (!written) {
        if (!createOnly) Log(u"WritePrivateProfileString: cannot write " + path);
        return false;
    }
    ++g_writeGeneration;
    return true;
}

struct Entry {
    Arg section, key, value;
};

// The entries applied in order to one read of the file and stored with at most one write. With
// utf8NewFile a missing or empty file starts as UTF-8 with its mark, and a missing one is made
// only while nothing has its name: a file another writer made meanwhile is read again and kept.
bool WriteProfile(const Entry* entries, size_t count, const Arg& file, bool utf8NewFile) {
    auto path = PathOf(file);
    if (!path || path->empty()) {
        Log(u"WritePrivateProfileString: no file name");
        return false;
    }
    bool refused = false;
    size_t named = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!entries[i].section.IsNull()) {
            ++named;
        } else {
            Log(u"WritePrivateProfileString: no section for " + *path);
            refused = true;
        }
    }
    if (refused && named == 0) return false;
    const std::u16string fullPath = FullPath(*path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        ProfileFile f;
        uint64_t fileSize = 0;
        switch (Load(fullPath, f, fileSize)) {
            case Loaded::Ok:
                break;
            case Loaded::TooLarge:
                LogTooLarge(u"WritePrivateProfileString", *path, fileSize);
                return false;
            case Loaded::Failed:
                Log(u"WritePrivateProfileString: cannot read " + *path);
                return false;
        }
        const bool fresh = utf8NewFile && f.units.empty() && (!f.existed || f.encoding == Encoding::Ansi);
        if (fresh) f.encoding = Encoding::Utf8;
        const std::u16string before = f.units;
        bool refusedHere = refused;
        for (size_t i = 0; i < count; ++i) {
            if (entries[i].section.IsNull()) continue;
            if (!Apply(f, entries[i].section, entries[i].key, entries[i].value, *path)) refusedHere = true;
        }
        if (!fresh && f.units == before) return !refusedHere;  // nothing to write
        const bool createOnly = utf8NewFile && !f.existed;
        if (Store(f, fullPath, *path, createOnly)) return !refusedHere;
        if (!createOnly || GetFileAttributesW(fullPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
            if (createOnly) Log(u"WritePrivateProfileString: cannot write " + *path);
            return false;
        }
    }
    Log(u"WritePrivateProfileString: cannot write " + *path);
    return false;
}

bool WriteProfile(const Arg& section, const Arg& key, const Arg& value, const Arg& file) {
    const Entry entry{section, key, value};
    return WriteProfile(&entry, 1, file, false);
}

Arg W(const char16_t* s) { return Arg{s, nullptr}; }
Arg A(const char* s) { return Arg{nullptr, s}; }

}  // namespace

uint32_t GetPrivateProfileStringW(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                                  char16_t* buffer, uint32_t size, const char16_t* fileName) {
    return GetProfile(W(section), W(key), defaultValue, buffer, size, W(fileName));
}

uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                                  uint32_t size, const char* fileName) {
    return GetProfile(A(section), A(key), defaultValue, buffer, size, A(fileName));
}

uint32_t GetPrivateProfileIntW(const char16_t* section, const char16_t* key, int32_t defaultValue,
                               const char16_t* fileName) {
    char16_t text[64];
    if (!key || GetPrivateProfileStringW(section, key, u"", text, 64, fileName) == 0) {
        return static_cast<uint32_t>(defaultValue);
    }
    size_t i = 0;
    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+') negative = text[i++] == u'-';
    if (text[i] < u'0' || text[i] > u'9') return 0;
    uint32_t number = 0;
    for (; text[i] >= u'0' && text[i] <= u'9'; ++i) number = number * 10 + static_cast<uint32_t>(text[i] - u'0');
    return negative ? 0u - number : number;
}

bool WritePrivateProfileStringW(const char16_t* section, const char16_t* key, const char16_t* value,
                                const char16_t* fileName) {
    return WriteProfile(W(section), W(key), W(value), W(fileName));
}

bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName) {
    return WriteProfile(A(section), A(key), A(value), A(fileName));
}

bool WritePrivateProfileEntriesW(const ProfileEntryW* entries, size_t count, const char16_t* fileName,
                                 NewProfileFile newFile) {
    if (!entries && count > 0) return false;
    std::vector<Entry> all;
    all.reserve(count);
    for (size_t i = 0; i < count; ++i)
        all.push_back(Entry{W(entries[i].section), W(entries[i].key), W(entries[i].value)});
    return WriteProfile(all.data(), all.size(), W(fileName), newFile == NewProfileFile::Utf8);
}

uint32_t GetProfileWriteGeneration() { return g_writeGeneration.load(); }

}  // namespace win
