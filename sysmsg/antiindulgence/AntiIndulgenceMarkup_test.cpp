#include "sysmsg/antiindulgence/AntiIndulgenceMarkup.h"

#include <gtest/gtest.h>

#include "platform/testkit/HallTest.h"

namespace {

// The notice in white, the link in yellow with the address as its target and text, between the
// two end marks; a server text that writes elements of its own gets its brackets taken out, so
// the rich text sees one link only, to the server's own address.
TEST(AntiIndulgenceMarkup, JoinsTheNoticeAndItsLinkWithTheServersBracketsTakenOut) {
    EXPECT_EQ(AntiIndulgenceMarkup(u"Rest now.", u"http://rest.example/why"),
              u"<e0002>1</e><f=9><c=FFFFFF>Rest now.<c=FCFF00><e0001http://rest.example/why>http://rest.example/why"
              u"</e><e0002>5</e>");
    EXPECT_EQ(AntiIndulgenceMarkup(u"Go <e0001lumora://pay>here</e>!", u"http://a>b<e0001x"),
              u"<e0002>1</e><f=9><c=FFFFFF>Go e0001lumora://payhere/e!<c=FCFF00><e0001http://abe0001x>"
              u"http://abe0001x</e><e0002>5</e>");
    EXPECT_EQ(AntiIndulgenceMarkup(u"", u""), u"<e0002>1</e><f=9><c=FFFFFF><c=FCFF00><e0001></e><e0002>5</e>");
}

TEST(AntiIndulgenceMarkup, PlainTextDropsEveryElement) {
    struct Case {
        std::u16string markup;
        std::u16string plain;
    };
    const Case cases[] = {
        {AntiIndulgenceMarkup(u"Rest now.", u"http://r"), u"1Rest now.http://r5"},
        {u"no elements", u"no elements"},
        {u"a<b>c<d>", u"ac"},
        {u"a>b", u"a>b"},         // a '>' without its '<' is text
        {u"a<<b>c", u"ac"},       // the first '>' closes
        {u"keep<lost", u"keep"},  // a '<' that nothing closes ends the text
        {u"<>", u""},
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(MarkupPlainText(c.markup), c.plain) << Narrow(c.markup);
}

}  // namespace
