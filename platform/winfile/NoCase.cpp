/*
 * Lower-cases UTF-16 units one by one through fixed ranges, independent of locale; each unit
 * yields exactly one, so EqualsNoCase can reject texts of different length before folding.
 */
#include "platform/winfile/NoCase.h"

namespace win {

char16_t FoldCase(char16_t c) {
    if (c < 0x80) {
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
    }
    // 0xD7 is the multiplication sign; shifted, it would compare equal to the division sign 0xF7.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
    if (c >= 0x100 && c <= 0x17F) {
        // No simple pair: dotted and dotless i, kra, n preceded by apostrophe, long s.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        if (c == 0x178) return 0xFF;
        // Capitals are even in these two runs and odd in the others: 0x100 folds to 0x101, but
        // 0x139 to 0x13A.
        const bool evenUpper = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
        if (evenUpper) return (c % 2 == 0) ? static_cast<char16_t>(c + 1) : c;
        return (c % 2 == 1) ? static_cast<char16_t>(c + 1) : c;  // 0x139-0x148, 0x179-0x17E
    }
    // 0x3A2 is unassigned; shifted, it would match final sigma, 0x3C2.
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return static_cast<char16_t>(c + 0x20);
    if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 0x20);
    // These capitals lie 0x50 below their small letters: 0x401 gives 0x451.
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 0x50);
    if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 0x20);
    return c;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

std::u16string FoldCaseCopy(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) c = FoldCase(c);
    return out;
}

}  // namespace win
