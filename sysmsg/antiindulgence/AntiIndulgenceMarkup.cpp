/*
 * Builds the rich-text string of a bar and strips such a string back to the words that are drawn,
 * so that its height can be measured. Both functions work on their arguments alone and keep no
 * state.
 */
#include "sysmsg/antiindulgence/AntiIndulgenceMarkup.h"

namespace {

void AppendWithoutBrackets(std::u16string& out, std::u16string_view text) {
    for (char16_t c : text)
        if (c != u'<' && c != u'>') out.push_back(c);
}

}  // namespace

std::u16string AntiIndulgenceMarkup(std::u16string_view text, std::u16string_view url) {
    std::u16string markup = u"<e0002>1</e><f=9><c=FFFFFF>";
    AppendWithoutBrackets(markup, text);
    markup += u"<c=FCFF00><e0001";
    AppendWithoutBrackets(markup, url);
    markup += u">";
    AppendWithoutBrackets(markup, url);
    markup += u"</e><e0002>5</e>";
    return markup;
}

std::u16string MarkupPlainText(std::u16string_view markup) {
    std::u16string plain;
    plain.reserve(markup.size());
    size_t i = 0;
    while (i < markup.size()) {
        // With an element at positions 1 to 3 of a five-unit text, unit 0 is copied and the scan
        // resumes at 4.
        const size_t open = markup.find(u'<', i);
        if (open == std::u16string_view::npos) {
            plain.append(markup.substr(i));
            break;
        }
        plain.append(markup.substr(i, open - i));
        const size_t close = markup.find(u'>', open + 1);
        if (close == std::u16string_view::npos) break;
        i = close + 1;
    }
    return plain;
}
