/*
 * Cuts texts into fields and looks values up in them for the directory parsers. FieldText owns a
 * copy of the text and remembers each field as offset and length; Assign has to come first, and
 * Find and the methods built on it scan the fields in order. ReserveField uses a temporary
 * FieldText to search a "$"-separated string and returns a string of its own. Views from
 * SplitKeepEmpty, Field and Find point into the text they were cut from and must not outlive it.
 */
#include "ownplayer/directory/DirectoryText.h"

#include <algorithm>
#include <string>

#include "core/datafile/LeadingNumber.h"

namespace DirectoryText {
namespace {

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; }

}  // namespace

std::vector<std::u16string_view> SplitKeepEmpty(std::u16string_view text, char16_t separator, size_t maxFields) {
    std::vector<std::u16string_view> fields;
    if (text.empty()) return fields;
    size_t start = 0;
    // What follows the last separator is a field too, so "3;" gives "3" and "". With a limit of 2,
    // "1_2_3" gives "1" and "2".
    while (fields.size() < maxFields) {
        const size_t at = text.find(separator, start);
        if (at == std::u16string_view::npos) {
            fields.push_back(text.substr(start));
            break;
        }
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return fields;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i])) return false;
    return true;
}

uint32_t Number(std::u16string_view text) { return LeadingNumber::Low32(text); }

int64_t Number64(std::u16string_view text) {
    int64_t value = 0;
    LeadingNumber::Read(text, &value);
    return value;
}

void CopyValue(std::u16string_view value, char16_t* buffer, uint32_t capacity) {
    // A value that does not fit is not cut: the buffer stays untouched. Three characters need a
    // capacity of 4.
    if (!buffer || capacity <= value.size()) return;
    std::copy(value.begin(), value.end(), buffer);
    buffer[value.size()] = 0;
}

void FieldText::Assign(const char16_t* text, size_t maxUnits, char16_t separator, size_t maxFields) {
    // text must not point into m_text, which is emptied here before text is read.
    Clear();
    if (!text) return;
    std::u16string_view source(text);
    m_text.assign(source.substr(0, std::min(source.size(), maxUnits)));
    // Offsets stay right when the object is copied or moved, where views into m_text could dangle.
    for (std::u16string_view field : SplitKeepEmpty(m_text, separator, maxFields))
        m_fields.emplace_back(static_cast<size_t>(field.data() - m_text.data()), field.size());
}

void FieldText::Clear() {
    m_text.clear();
    m_fields.clear();
}

std::u16string_view FieldText::Field(size_t index) const {
    if (index >= m_fields.size()) return {};
    return std::u16string_view(m_text).substr(m_fields[index].first, m_fields[index].second);
}

bool FieldText::Find(int32_t n, std::u16string_view* value) const {
    if (n < 0 || n > 255) return false;
    const std::string digits = std::to_string(n);
    std::u16string key(digits.begin(), digits.end());
    // The colon keeps number 1 from matching an item such as "12:5".
    key.push_back(u':');
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const std::u16string_view field = Field(i);
        if (field.size() >= key.size() && field.compare(0, key.size(), key) == 0) {
            if (value) *value = field.substr(key.size());
            return true;
        }
    }
    return false;
}

bool FieldText::FindWithin(int32_t n, size_t maxUnits, std::u16string_view* value) const {
    std::u16string_view found;
    if (!Find(n, &found)) return false;
    if (value) *value = found.size() <= maxUnits ? found : std::u16string_view();
    return true;
}

void FieldText::GetFieldText(int32_t n, int32_t* found, char16_t* buffer, uint32_t capacity) const {
    std::u16string_view value;
    const bool present = Find(n, &value);
    // found tells that the item exists, even if its value does not fit the buffer.
    if (found) *found = present ? 1 : 0;
    if (present) CopyValue(value, buffer, capacity);
}

void FieldText::HasField(int32_t n, int32_t* found) const {
    if (found) *found = Find(n, nullptr) ? 1 : 0;
}

std::u16string ReserveField(const char16_t* reserveString, size_t maxUnits, size_t maxFields,
                            std::u16string_view prefix, size_t maxValue, size_t* fieldCount) {
    FieldText fields;
    // An overlong string yields no fields at all; Assign alone would cut it and use the beginning.
    if (reserveString && std::char_traits<char16_t>::length(reserveString) <= maxUnits)
        fields.Assign(reserveString, maxUnits, u'$', maxFields);
    if (fieldCount) *fieldCount = fields.Count();
    std::u16string value;
    // The loop has no early exit: a later match replaces an earlier one, even with an empty value.
    for (size_t i = 0; i < fields.Count(); ++i) {
        const std::u16string_view field = fields.Field(i);
        if (StartsWithNoCase(field, prefix))
            value.assign(field.substr(prefix.size(), std::min(field.size() - prefix.size(), maxValue)));
    }
    return value;
}

}  // namespace DirectoryText
