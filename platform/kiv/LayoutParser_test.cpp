/*
 * Feeds small in-memory files to ParseLayout and checks either the tree it returns or the fault
 * message with its line. The good files cover both encodings, entities and skipped markup; the bad
 * ones sit in tables that pair an input with a piece of the expected message. Faults come from
 * different stages, first the checks on raw bytes, then pugixml, then the tree builder, so an
 * input must pass the earlier stages to reach the one it is meant for.
 */
#include "platform/kiv/LayoutParser.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv {
namespace {

// Takes the length from the string and not from a terminator, so a case may hold a NUL, provided
// its literal has the s suffix.
ParseResult Parse(const std::string& text, const ParseLimits& limits = ParseLimits()) {
    return ParseLayout(reinterpret_cast<const uint8_t*>(text.data()), text.size(), limits);
}

TEST(LayoutParserTest, ReadsElementsAttributesEntitiesAndComments) {
    const ParseResult r = Parse(
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- top -->\n<kiv>\n"
        "  <view name='V' text=\"a &amp; b &lt;&#x4E2D;&#20013;&gt;&#x1F600;\">ignored &bogus; text<!-- c -->"
        "<![CDATA[<x>]]><?pi x?><label name=\"Lbl\" Tip=\"t\n u\"/></view>\n"
        "</kiv>\n");
    // An ASSERT, because the lines below dereference the root.
    ASSERT_NE(r.root, nullptr) << std::string(r.error.begin(), r.error.end());
    EXPECT_EQ(r.root->element, u"kiv");
    ASSERT_EQ(r.root->children.size(), 1u);
    const LayoutNode& view = *r.root->children[0];
    // Hexadecimal 4E2D and decimal 20013 are the same character. 1F600 lies above FFFF and becomes
    // a surrogate pair: less 10000 it is F600, whose upper bits give D83D and whose low ten bits
    // give DE00.
    EXPECT_EQ(view.AttributeOr(u"text", u""), u"a & b <\u4E2D\u4E2D>\U0001F600");
    EXPECT_EQ(view.line, 4u);
    // Only the label counts as a child. The unknown entity in the text does no harm, since
    // entities are decoded in attribute values alone.
    ASSERT_EQ(view.children.size(), 1u);
    const LayoutNode& label = *view.children[0];
    EXPECT_EQ(label.AttributeOr(u"name", u""), u"Lbl");
    // Names compare exactly, and a value keeps its line ends as written.
    EXPECT_EQ(label.Attribute(u"tip"), nullptr);
    EXPECT_EQ(label.AttributeOr(u"Tip", u""), u"t\n u");
}

TEST(LayoutParserTest, DoctypeIsSkippedAndItsEntitiesAreNotExpanded) {
    const std::string doctype = "<!DOCTYPE kiv [<!ENTITY big \"xxxxxxxx\"><!ENTITY sys SYSTEM \"/etc/passwd\">]>\n";
    const ParseResult plain = Parse(doctype + "<kiv><view name=\"V\"/></kiv>");
    ASSERT_NE(plain.root, nullptr) << std::string(plain.error.begin(), plain.error.end());
    EXPECT_EQ(plain.root->children.size(), 1u);
    // Both names are declared in the DOCTYPE, yet they fare like undeclared ones: the decoder
    // knows five names and the numeric forms.
    for (const char* use : {"&big;", "&sys;"}) {
        const ParseResult r = Parse(doctype + "<kiv a=\"" + use + "\"/>");
        EXPECT_EQ(r.root, nullptr);
        EXPECT_EQ(r.error, u"line 2: unknown entity") << use;
    }
}

TEST(LayoutParserTest, ReadsUtf16WithMark) {
    const std::u16string text = u"<kiv><view name=\"\u4E2D\"/></kiv>";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        // Low byte first, as the FF FE mark announces.
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    const ParseResult r = Parse(bytes);
    ASSERT_NE(r.root, nullptr);
    EXPECT_EQ(r.root->children[0]->AttributeOr(u"name", u""), u"\u4E2D");

    // A fault in a UTF-16 file names its line too, counted past wide characters.
    const std::u16string bad = u"<kiv>\r\n<view name=\"\u4E2D\u4E2D\"/>\r\n<view a=\"&no;\"/></kiv>";
    bytes = "\xFF\xFE";
    for (char16_t c : bad) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    // Offsets count in the UTF-8 copy, where each of these wide characters takes three bytes, and
    // a CR LF pair counts as one line end.
    EXPECT_EQ(Parse(bytes).error, u"line 3: unknown entity");
}

TEST(LayoutParserTest, BadInputFailsWithItsLine) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        const char16_t* fault;
    };
    const Case cases[] = {
        {"", u"line 0: empty"},
        {"   \n", u"line 2: no element"},
        {"\xEF\xBB\xBF", u"line 1: no element"},
        {"<kiv>\n\n", u"line 3: end tag missing"},
        {"<kiv>\n<a></view>", u"line 2: end tag does not match"},
        {"<kiv>\n<a b=\"1\"\n b=\"2\"/></kiv>", u"line 2: attribute given twice: b"},
        {"<kiv a=1/>", u"line 1: bad attribute"},
        {"<kiv\na=\"x/>", u"line 2: bad attribute"},
        {"<kiv a=\"&bogus;\"/>", u"line 1: unknown entity"},
        {"<kiv a=\"x\n\n&amp;&bogus;\"/>", u"line 3: unknown entity"},
        {"<kiv\n\n  a=\"&bogus;\"/>", u"line 3: unknown entity"},
        {"<kiv a=\"&#xD800;\"/>", u"bad entity"},
        {"<kiv a=\"&#0;\"/>", u"bad entity"},
        {"<kiv a=\"&#99999999;\"/>", u"bad entity"},
        {"<kiv a=\"&amp\"/>", u"bad entity"},
        {"<kiv a=\"x<y\"/>", u"'<' in a value"},
        {"<kiv/>\n<kiv/>", u"line 2: text after the root element"},
        {"<kiv/>\nmore", u"line 2: text after the root element"},
        {"stray\n<kiv/>", u"line 1: an element was expected"},
        {"<!-- open", u"line 1: bad comment"},
        {"<kiv>\n\n<view <", u"line 3: bad start tag"},
        {"<kiv>\n</kiv", u"line 2: bad end tag"},
        // A NUL would end the parse early and hide the rest of the file.
        {"<kiv/>\n\0<x"s, u"line 2: NUL character"},
        {"\xFF\xFE<\0k"s, u"line 0: odd length"},
    };
    for (const Case& c : cases) {
        const ParseResult r = Parse(c.text);
        EXPECT_EQ(r.root, nullptr) << c.text;
        EXPECT_NE(r.error.find(c.fault), std::u16string::npos)
            << c.text << " -> " << std::string(r.error.begin(), r.error.end());
    }
}

TEST(LayoutParserTest, LimitsOnDepthCountsValuesAndSizeHold) {
    ParseLimits tight;
    tight.maxBytes = 40;
    tight.maxDepth = 3;
    // Limits are inclusive: three elements pass and the fourth fails. In the nested case the
    // fourth element also breaks the depth limit, and that message wins because depth is checked
    // before the count.
    tight.maxElements = 3;
    tight.maxAttributes = 2;
    // Counts decoded units, so four entities of four characters each just fit, while the fifth
    // plain character fails.
    tight.maxValueUnits = 4;
    struct Case {
        const char* text;
        const char16_t* fault;  // null: read
    };
    const Case cases[] = {
        {"<a><b><c/></b></a>", nullptr},
        {"<a><b><c><d/></c></b></a>", u"line 1: elements nested too deep"},
        {"<a><b/>\n<c/></a>", nullptr},
        {"<a><b/>\n<c/><d/></a>", u"line 2: too many elements"},
        {"<a x=\"1\" y=\"2\"/>", nullptr},
        {"<a x=\"1\" y=\"2\" z=\"3\"/>", u"too many attributes"},
        {"<a x=\"&lt;&lt;&lt;&lt;\"/>", nullptr},
        {"<a x=\"12345\"/>", u"value too long"},
        {"<kiv>                                   </kiv>", u"line 0: file too large"},
    };
    for (const Case& c : cases) {
        const ParseResult r = Parse(c.text, tight);
        if (!c.fault) {
            EXPECT_NE(r.root, nullptr) << c.text << " -> " << std::string(r.error.begin(), r.error.end());
            continue;
        }
        EXPECT_EQ(r.root, nullptr) << c.text;
        EXPECT_NE(r.error.find(c.fault), std::u16string::npos)
            << c.text << " -> " << std::string(r.error.begin(), r.error.end());
    }
    // Deep nesting stops at the default depth instead of exhausting the stack, closed or not.
    std::string deep;
    // 300,000 bytes, and 700,000 once closed, stay below the default size limit, so the size check
    // does not answer first.
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    // Unclosed, the text already fails in pugixml and no tree is begun.
    EXPECT_EQ(Parse(deep).error, u"line 1: end tag missing");
    for (int i = 0; i < 100000; ++i) deep += "</a>";
    // Closed, it parses, and the builder refuses the 65th level, long before the element limit.
    EXPECT_EQ(Parse(deep).error, u"line 1: elements nested too deep");
}

}  // namespace
}  // namespace kiv
