#pragma once
// The mark-up of a play-time-limit bar: the server's notice in white, its link in yellow between
// the two end marks the rich text draws, and the plain text a bar's height is measured on.
//
//   const std::u16string markup = AntiIndulgenceMarkup(u"Rest now.", u"http://example/rest");
//   const std::u16string shown = MarkupPlainText(markup);   // "1Rest now.http://example/rest5"
#include <string>
#include <string_view>

// "<e0002>1</e><f=9><c=FFFFFF>" text "<c=FCFF00><e0001" url ">" url "</e><e0002>5</e>". Every '<'
// and '>' of the text and the url is left out first: the server's words stay words and cannot
// open elements (links to targets of their own) in the rich text.
std::u16string AntiIndulgenceMarkup(std::u16string_view text, std::u16string_view url);

// The mark-up without its elements: each span from a '<' to the first '>' after it goes; a '<'
// that no '>' follows goes with everything after it.
std::u16string MarkupPlainText(std::u16string_view markup);
