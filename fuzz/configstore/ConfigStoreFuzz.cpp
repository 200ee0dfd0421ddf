// Input: byte 0 is a buffer capacity for the reads, the rest is the text as UTF-16LE units.
// Every "key=value" line of a section reads back (the last one of a key wins), a string read fits
// its buffer and is a prefix of the whole value, and a number read agrees with a plain parse of
// the value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/lumora/ConfigurationStore.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Blanks around names and values; a CR is dropped only at the end, where a CR-LF file leaves it.
std::u16string_view Trimmed(std::u16string_view s) {
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t' || s.back() == u'\r')) s.remove_suffix(1);
    return s;
}

// Decimal with a sign or 0x-hex, as 32 bits (0xFFFFFFFF is -1); nullopt for anything else.
std::optional<int32_t> Number(std::u16string_view s) {
    s = Trimmed(s);
    bool negative = false;
    if (!s.empty() && (s[0] == u'-' || s[0] == u'+')) {
        negative = s[0] == u'-';
        s.remove_prefix(1);
    }
    unsigned base = 10;
    if (s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char16_t c : s) {
        unsigned digit = 99;
        if (c >= u'0' && c <= u'9') digit = c - u'0';
        else if (c >= u'a' && c <= u'f') digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
        if (digit >= base) return std::nullopt;
        value = value * base + digit;
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    if (negative && value > 0x80000000ull) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(negative ? 0 - value : value));
}

std::u16string Lower(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint32_t capacity = data[0];
    std::u16string text((size - 1) / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[1 + 2 * i] | data[2 + 2 * i] << 8);

    lumora::ConfigurationStore store;
    store.Load(text);

    // The entries as the lines give them; names with a NUL cannot be asked for and are left out.
    std::map<std::pair<std::u16string, std::u16string>, std::pair<std::u16string, std::u16string>> entries;
    std::u16string_view rest(text);
    if (!rest.empty() && rest.front() == 0xFEFF) rest.remove_prefix(1);
    std::u16string section;
    while (!rest.empty()) {
        const size_t end = rest.find(u'\n');
        const std::u16string_view line = Trimmed(rest.substr(0, end));
        rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
        if (line.empty() || line[0] == u';' || line[0] == u'#') continue;
        if (line[0] == u'[') {
            const size_t close = line.find(u']');
            if (close != std::u16string_view::npos) section = std::u16string(Trimmed(line.substr(1, close - 1)));
            continue;
        }
        const size_t eq = line.find(u'=');
        if (eq == std::u16string_view::npos || section.empty()) continue;
        const std::u16string key(Trimmed(line.substr(0, eq)));
        if (key.empty()) continue;
        entries[{Lower(section), Lower(key)}] = {section + u'\0' + key, std::u16string(Trimmed(line.substr(eq + 1)))};
    }

    std::unique_ptr<char16_t[]> buffer(new char16_t[capacity ? capacity : 1]);
    for (const auto& [folded, entry] : entries) {
        const size_t cut = entry.first.find(u'\0');
        const std::u16string sectionName = entry.first.substr(0, cut), keyName = entry.first.substr(cut + 1);
        if (sectionName.find(u'\0') != std::u16string::npos || keyName.find(u'\0') != std::u16string::npos) continue;
        const std::u16string& value = entry.second;
        const int32_t n = store.GetString(sectionName.c_str(), keyName.c_str(), capacity ? buffer.get() : nullptr, capacity);
        if (capacity == 0) {
            Check(n == -1);
        } else {
            Check(n >= 0 && static_cast<uint32_t>(n) < capacity && buffer[n] == 0);
            Check(static_cast<size_t>(n) == std::min<size_t>(value.size(), capacity - 1));
            Check(value.compare(0, static_cast<size_t>(n), buffer.get(), static_cast<size_t>(n)) == 0);
        }
        int32_t number = 12345;
        const int32_t got = store.GetInt(sectionName.c_str(), keyName.c_str(), &number, -7);
        const std::optional<int32_t> expected = value.find(u'\0') == std::u16string::npos ? Number(value) : std::nullopt;
        if (value.find(u'\0') != std::u16string::npos) continue;
        Check(got == (expected ? 1 : 0));
        Check(number == (expected ? *expected : -7));
    }
    return 0;
}
