#include "platform/lumora/ConfigurationStore.h"

#include <cstdlib>
#include <limits>

namespace lumora {
namespace {

std::u16string Fold(std::u16string_view text) {
    std::u16string folded(text);
    for (auto& c : folded)
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    return folded;
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t' || text.back() == u'\r')) text.remove_suffix(1);
    return text;
}

std::u16string Key(std::u16string_view section, std::u16string_view key) {
    return Fold(section) + u'\n' + Fold(key);
}

// Decimal with an optional sign, or 0x-hexadecimal; false for anything else or out of range.
bool ParseInt(std::u16string_view text, int32_t* out) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return false;
    int64_t value = 0;
    for (char16_t c : text) {
        int digit;
        if (c >= u'0' && c <= u'9') digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
        else return false;
        value = value * base + digit;
        if (value > int64_t(std::numeric_limits<uint32_t>::max())) return false;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min()) return false;
    *out = static_cast<int32_t>(static_cast<uint32_t>(value));   // 0xFFFFFFFF reads as -1
    return true;
}

int32_t CopyOut(const std::u16string& text, char16_t* buffer, uint32_t capacity) {
    if (!buffer || capacity == 0) return -1;
    size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    text.copy(buffer, n);
    buffer[n] = 0;
    return static_cast<int32_t>(n);
}

}  // namespace

const std::u16string* ConfigurationStore::Find(const char16_t* section, const char16_t* key) {
    if (!section || !key) return nullptr;
    m_reads.push_back({section, key});
    auto it = m_values.find(Key(section, key));
    return it == m_values.end() ? nullptr : &it->second;
}

int32_t ConfigurationStore::GetInt(const char16_t* section, const char16_t* key, int32_t* out, int32_t defaultValue) {
    if (!out) return 0;
    const std::u16string* value = Find(section, key);
    int32_t parsed = 0;
    if (value && ParseInt(*value, &parsed)) {
        *out = parsed;
        return 1;
    }
    *out = defaultValue;
    return 0;
}

int32_t ConfigurationStore::GetString(const char16_t* section, const char16_t* key, char16_t* buffer,
                                      uint32_t capacity) {
    const std::u16string* value = Find(section, key);
    if (!value) {
        if (buffer && capacity) buffer[0] = 0;
        return -1;
    }
    return CopyOut(*value, buffer, capacity);
}

int32_t ConfigurationStore::GetStringDefault(const char16_t* section, const char16_t* key, char16_t* buffer,
                                             uint32_t capacity, const char16_t* defaultText) {
    const std::u16string* value = Find(section, key);
    return CopyOut(value ? *value : std::u16string(defaultText ? defaultText : u""), buffer, capacity);
}

size_t ConfigurationStore::Load(std::u16string_view text) {
    size_t bad = 0;
    std::u16string section;
    if (!text.empty() && text.front() == 0xFEFF) text.remove_prefix(1);
    while (!text.empty()) {
        size_t end = text.find(u'\n');
        std::u16string_view line = Trim(text.substr(0, end));
        text = end == std::u16string_view::npos ? std::u16string_view() : text.substr(end + 1);
        if (line.empty() || line[0] == u';' || line[0] == u'#') continue;
        if (line[0] == u'[') {
            size_t close = line.find(u']');
            if (close == std::u16string_view::npos) { ++bad; continue; }
            section = std::u16string(Trim(line.substr(1, close - 1)));
            continue;
        }
        size_t eq = line.find(u'=');
        if (eq == std::u16string_view::npos || section.empty() || Trim(line.substr(0, eq)).empty()) {
            ++bad;
            continue;
        }
        m_values[Key(section, Trim(line.substr(0, eq)))] = std::u16string(Trim(line.substr(eq + 1)));
    }
    return bad;
}

void ConfigurationStore::Set(std::u16string_view section, std::u16string_view key, std::u16string value) {
    m_values[Key(section, key)] = std::move(value);
}

void ConfigurationStore::Clear() {
    m_values.clear();
    m_reads.clear();
}

}  // namespace lumora
