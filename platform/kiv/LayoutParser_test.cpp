#include "platform/kiv/LayoutParser.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv {
namespace {

ParseResult Parse(const std::string& text, const ParseLimits& limits = ParseLimits()) {
    return ParseLayout(reinterpret_cast<const uint8_t*>(text.data()), text.size(), limits);
}

TEST(LayoutParserTest, ReadsElementsAttributesEntitiesAndComments) {
    const ParseResult r = Parse(
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- top -->\n<kiv>\n"
        "  <view name='V' text=\"a &amp; b &lt;&#x4E2D;&#20013;&gt;\">ignored text<!-- c --><label name=\"L\"/></view>\n"
        "</kiv>\n");
    ASSERT_NE(r.root, nullptr) << std::string(r.error.begin(), r.error.end());
    EXPECT_EQ(r.root->element, u"kiv");
    ASSERT_EQ(r.root->children.size(), 1u);
    const LayoutNode& view = *r.root->children[0];
    EXPECT_EQ(view.AttributeOr(u"text", u""), u"a & b <\u4E2D\u4E2D>");
    EXPECT_EQ(view.line, 4u);
    ASSERT_EQ(view.children.size(), 1u);
    EXPECT_EQ(view.children[0]->AttributeOr(u"name", u""), u"L");
}

TEST(LayoutParserTest, ReadsUtf16WithMark) {
    const std::u16string text = u"<kiv><view name=\"\u4E2D\"/></kiv>";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    const ParseResult r = Parse(bytes);
    ASSERT_NE(r.root, nullptr);
    EXPECT_EQ(r.root->children[0]->AttributeOr(u"name", u""), u"\u4E2D");
}

TEST(LayoutParserTest, BadInputFailsWithItsLine) {
    struct Case {
        const char* text;
        const char16_t* fault;
    };
    const Case cases[] = {
        {"", u"empty"},
        {"   ", u"no element"},
        {"<kiv>", u"end tag of kiv missing"},
        {"<kiv></view>", u"does not match"},
        {"<kiv a=\"1\" a=\"2\"/>", u"given twice"},
        {"<kiv a=1/>", u"quoted value"},
        {"<kiv a=\"x/>", u"value not closed"},
        {"<kiv a=\"&bogus;\"/>", u"unknown entity"},
        {"<kiv a=\"&#xD800;\"/>", u"bad entity"},
        {"<kiv a=\"&#99999999;\"/>", u"bad entity"},
        {"<kiv/><kiv/>", u"after the root"},
        {"<!-- open", u"comment not closed"},
        {"<kiv>\n\n<view <", u"line 3"},
        {"\xFF\xFE<\0k", u"odd length"},
    };
    for (const Case& c : cases) {
        std::string text(c.text);
        if (text.rfind("\xFF\xFE", 0) == 0) text = std::string("\xFF\xFE<\0k", 5);
        const ParseResult r = Parse(text);
        EXPECT_EQ(r.root, nullptr) << c.text;
        EXPECT_NE(r.error.find(c.fault), std::u16string::npos)
            << c.text << " -> " << std::string(r.error.begin(), r.error.end());
    }
}

TEST(LayoutParserTest, LimitsOnDepthCountAndSizeHold) {
    ParseLimits limits;
    limits.maxDepth = 3;
    EXPECT_EQ(Parse("<a><b><c/></b></a>", limits).root != nullptr, true);
    EXPECT_NE(Parse("<a><b><c><d/></c></b></a>", limits).error.find(u"too deep"), std::u16string::npos);
    limits = ParseLimits();
    limits.maxElements = 2;
    EXPECT_NE(Parse("<a><b/><c/></a>", limits).error.find(u"too many elements"), std::u16string::npos);
    limits = ParseLimits();
    limits.maxBytes = 8;
    EXPECT_NE(Parse("<kiv></kiv>", limits).error.find(u"too large"), std::u16string::npos);
    // Deep nesting of a real file stops at the default depth instead of exhausting the stack.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    EXPECT_NE(Parse(deep).error.find(u"too deep"), std::u16string::npos);
}

}  // namespace
}  // namespace kiv
