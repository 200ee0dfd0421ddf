#pragma once
// Comparison without regard to letter case, as the file system and the profile functions use it:
// ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic and full-width Latin letters are folded.
#include <string>
#include <string_view>

namespace win {

char16_t FoldCase(char16_t c);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
std::u16string FoldCaseCopy(std::u16string_view text);

}  // namespace win
