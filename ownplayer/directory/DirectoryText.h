#pragma once
// Text rules shared by the directory string parsers: a kept copy of a text cut into fields at a
// separator (empty fields kept), and the look-up of numbered items "n:value".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace DirectoryText {

// k separators give k + 1 fields, an empty text none; at most maxFields are taken and the rest of
// the text is ignored.
std::vector<std::u16string_view> SplitKeepEmpty(std::u16string_view text, char16_t separator, size_t maxFields);

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix);

// Leading decimal number, low 32 bits; logs nothing (beyond 64 bits the number saturates).
uint32_t Number(std::u16string_view text);
int64_t Number64(std::u16string_view text);

// Copies value into buffer with a terminator when the capacity exceeds its length.
void CopyValue(std::u16string_view value, char16_t* buffer, uint32_t capacity);

// The value of the last field of a "$"-separated reserve string that starts with prefix (any
// case), cut to maxValue units; empty when there is none or the string is longer than maxUnits.
// fieldCount (when given) receives the number of fields read, for the callers' trace line.
std::u16string ReserveField(const char16_t* reserveString, size_t maxUnits, size_t maxFields,
                            std::u16string_view prefix, size_t maxValue, size_t* fieldCount);

class FieldText {
public:
    // Keeps text cut to maxUnits and splits it at separator into at most maxFields fields.
    void Assign(const char16_t* text, size_t maxUnits, char16_t separator, size_t maxFields);
    void Clear();

    const std::u16string& Text() const { return m_text; }
    size_t Count() const { return m_fields.size(); }
    std::u16string_view Field(size_t index) const;

    // The value of the first field that starts with "n:" (n from 0 to 255).
    bool Find(int32_t n, std::u16string_view* value) const;
    // As Find, but a value longer than maxUnits counts as present and empty.
    bool FindWithin(int32_t n, size_t maxUnits, std::u16string_view* value) const;
    void GetFieldText(int32_t n, int32_t* found, char16_t* buffer, uint32_t capacity) const;
    void HasField(int32_t n, int32_t* found) const;

private:
    std::u16string m_text;
    std::vector<std::pair<size_t, size_t>> m_fields;  // offset and length in m_text
};

}  // namespace DirectoryText
