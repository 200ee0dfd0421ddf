// Input: byte 0 says where the server's text ends and its address starts (in units, modulo the
// units there are); the rest is UTF-16LE units. Whatever the server sends, the mark-up holds the
// bar's own nine elements and nothing else, exactly one link, and its plain text is "1", the text
// and the address without brackets, and "5"; the plain text of any input holds no '<' and is no
// longer than the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sysmsg/antiindulgence/AntiIndulgenceMarkup.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

std::u16string WithoutBrackets(std::u16string_view text) {
    std::u16string out;
    for (char16_t c : text)
        if (c != u'<' && c != u'>') out.push_back(c);
    return out;
}

size_t Count(std::u16string_view text, std::u16string_view what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::u16string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 8192) return 0;
    std::u16string units;
    for (size_t i = 1; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    const size_t split = units.empty() ? 0 : data[0] % (units.size() + 1);
    const std::u16string_view text = std::u16string_view(units).substr(0, split);
    const std::u16string_view url = std::u16string_view(units).substr(split);

    const std::u16string markup = AntiIndulgenceMarkup(text, url);
    Check(std::count(markup.begin(), markup.end(), u'<') == 9);
    Check(std::count(markup.begin(), markup.end(), u'>') == 9);
    Check(Count(markup, u"<e0001") == 1);
    Check(MarkupPlainText(markup) == u"1" + WithoutBrackets(text) + WithoutBrackets(url) + u"5");

    const std::u16string plain = MarkupPlainText(units);
    Check(plain.find(u'<') == std::u16string::npos);
    Check(plain.size() <= units.size());
    return 0;
}
