#include "core/datafile/LeadingNumber.h"

#include <boost/lexical_cast.hpp>
#include <string>

namespace LeadingNumber {

bool Read(std::u16string_view text, int64_t* out) {
    if (!out) return false;
    *out = 0;
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    std::string digits;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) digits.push_back(char(text[i++]));
    const size_t signLength = digits.size();
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        digits.push_back(char(text[i++]));
        if (digits.size() > 40) return false;  // far beyond 64 bits; no need to read on
    }
    if (digits.size() == signLength) return true;
    try {
        *out = boost::lexical_cast<int64_t>(digits);
    } catch (const boost::bad_lexical_cast&) {
        *out = 0;
        return false;
    }
    return true;
}

uint32_t Low32(std::u16string_view text) {
    int64_t value = 0;
    Read(text, &value);
    return static_cast<uint32_t>(static_cast<uint64_t>(value));
}

}  // namespace LeadingNumber
