#include "core/datafile/LeadingNumber.h"

#include <cstdint>

namespace LeadingNumber {

bool Read(std::u16string_view text, int64_t* out) {
    if (!out) return false;
    *out = 0;
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    // The magnitude is held to one past INT64_MAX, so that INT64_MIN still reads exactly; beyond
    // that the number saturates, as the runtime's 64-bit conversion does.
    constexpr uint64_t kLimit = static_cast<uint64_t>(INT64_MAX) + 1;
    uint64_t magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const uint64_t digit = static_cast<uint64_t>(text[i] - u'0');
        magnitude = magnitude > (kLimit - digit) / 10 ? kLimit : magnitude * 10 + digit;
    }
    if (negative) *out = magnitude >= kLimit ? INT64_MIN : -static_cast<int64_t>(magnitude);
    else *out = magnitude >= kLimit ? INT64_MAX : static_cast<int64_t>(magnitude);
    return true;
}

uint32_t Low32(std::u16string_view text) {
    int64_t value = 0;
    Read(text, &value);
    return static_cast<uint32_t>(static_cast<uint64_t>(value));
}

}  // namespace LeadingNumber
