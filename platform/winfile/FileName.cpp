#include "platform/winfile/FileName.h"

#include <string>

namespace win {
namespace {

// Windows names a device, not a file, by these names with any extension ("nul.txt", "Com1.log")
// and blanks before the dot ("CON .txt").
bool IsDeviceName(std::u16string_view name) {
    std::u16string_view base = name.substr(0, name.find(u'.'));
    while (!base.empty() && base.back() == u' ') base.remove_suffix(1);
    std::u16string upper(base);
    for (char16_t& c : upper) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 0x20);
    }
    if (upper == u"CON" || upper == u"PRN" || upper == u"AUX" || upper == u"NUL") return true;
    return upper.size() == 4 && (upper.compare(0, 3, u"COM") == 0 || upper.compare(0, 3, u"LPT") == 0) &&
           upper[3] >= u'1' && upper[3] <= u'9';
}

}  // namespace

bool IsBadNameChar(char16_t c) {
    return c < 0x20 || c == u'<' || c == u'>' || c == u':' || c == u'"' || c == u'|' || c == u'?' || c == u'*';
}

const char16_t* WhyNotAFileName(std::u16string_view name) {
    if (name.empty()) return u"it is empty";
    for (char16_t c : name) {
        if (c == u'\\' || c == u'/') return u"it holds a separator";
        if (IsBadNameChar(c)) return u"it holds a character Windows refuses in names";
    }
    // Such names are the folder or its parent on Windows.
    if (name.find_first_not_of(u". ") == std::u16string_view::npos) return u"it is made of dots and blanks";
    if (name.back() == u'.' || name.back() == u' ') return u"it ends in a dot or a blank";
    if (name.size() > kMaxFileNameUnits) return u"it is longer than 255 units";
    if (IsDeviceName(name)) return u"Windows keeps it for a device";
    return nullptr;
}

}  // namespace win
