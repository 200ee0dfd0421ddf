#pragma once
// Whether a name that came from outside data (a package entry, a configured or downloaded file
// name, a server answer) is one Windows gives a file or folder of its own. Every caller asks the
// same rule:
//
//   if (const char16_t* why = win::WhyNotAFileName(name)) refuse(name, why);
#include <cstddef>
#include <string_view>

namespace win {

// The longest name one folder level holds on Windows, in UTF-16 units.
constexpr size_t kMaxFileNameUnits = 255;

// Null when the name may name a file or folder of one folder level; else why not: it is empty,
// holds a separator or a character Windows refuses in names (control characters, < > : " | ? *),
// is made of dots and blanks only ("..", ". ."), ends in a dot or a blank (Windows drops them, so
// "x." would be the file "x"), is longer than kMaxFileNameUnits, or is a device name ("CON",
// "nul.txt", "COM1", "LPT9.x.log", any letter case, blanks before the first dot).
const char16_t* WhyNotAFileName(std::u16string_view name);

// Characters Windows never allows in a name; ':' would otherwise name a data stream.
bool IsBadNameChar(char16_t c);

}  // namespace win
