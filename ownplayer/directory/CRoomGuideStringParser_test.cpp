#include "ownplayer/directory/CRoomGuideStringParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel32/DebugOutput.h"

namespace {

class CRoomGuideStringParserTest : public ::testing::Test {
protected:
    void Parse(const char16_t* text) {
        m_parser.Initialize();
        m_parser.Parse(text);
    }
    void TearDown() override { win::TakeDebugOutput(); }
    CRoomGuideStringParser m_parser;
};

TEST_F(CRoomGuideStringParserTest, RoomTypeFollowsTheFieldOrder) {
    struct Case {
        const char16_t* guide;
        int32_t type;
    };
    const Case cases[] = {
        {u"5:1", 5},
        {u"42:1;5:1", 7},
        {u"49:1;77:9", 9},
        {u"49:1;77:10_4_5", 10},
        {u"77:9", 0},          // 9 only turns room type 3 into 9
        {u"49:1;70:1", 1},
        {u"49:1;77:11", 6},
        {u"42:1;51:1", 4},
        {u"51:1;47:1", 6},
        {u"", 0},
    };
    for (const Case& c : cases) {
        Parse(c.guide);
        EXPECT_EQ(m_parser.GetRoomType(), c.type) << std::string(c.guide, c.guide + 6);
    }
    Parse(u"49:1;77:10_4_5");
    EXPECT_TRUE(m_parser.IsRoomType9Or10());
    EXPECT_TRUE(m_parser.IsRoomType10());
    EXPECT_EQ(m_parser.GetField77Second(), 4u);
    EXPECT_EQ(m_parser.GetField77Third(), 5u);
    Parse(u"77:1");
    EXPECT_TRUE(m_parser.IsField77Kind1());
}

TEST_F(CRoomGuideStringParserTest, ReadsFlagsNumbersAndTheirResetValues) {
    m_parser.Initialize();
    EXPECT_EQ(m_parser.GetField56Number(), -1);
    EXPECT_FALSE(m_parser.HasField56());
    EXPECT_EQ(m_parser.GetField78Number(), -1);
    EXPECT_EQ(m_parser.GetField80First(), -1);
    EXPECT_EQ(m_parser.GetField80Second(), -1);
    uint32_t number = 0;
    EXPECT_FALSE(m_parser.HasField95(&number));
    EXPECT_EQ(number, 0xffffffffu);

    Parse(u"7:;21:x;56:0;60:;64:;61:12ab;68:-3;39:9;78:4;73:77;76:8;95:5;104:6;97:1;151:65537;90:123456;91:3;96:4");
    EXPECT_TRUE(m_parser.HasField7Flag());
    EXPECT_TRUE(m_parser.HasField21Flag());
    EXPECT_EQ(m_parser.GetField56Number(), 1);  // 0 is kept as 1
    EXPECT_TRUE(m_parser.HasField60Flag());
    EXPECT_TRUE(m_parser.HasField64Flag());
    EXPECT_EQ(m_parser.GetField61Number(), 12);
    EXPECT_EQ(m_parser.GetField68Number(), -3);
    EXPECT_EQ(m_parser.GetField39Number(), 9);
    EXPECT_EQ(m_parser.GetField78Number(), 4);
    EXPECT_TRUE(m_parser.HasField73Flag());
    EXPECT_EQ(m_parser.GetField73Number(), 77u);
    EXPECT_TRUE(m_parser.HasField76(&number));
    EXPECT_EQ(number, 8u);
    EXPECT_TRUE(m_parser.HasField95(&number));
    EXPECT_EQ(number, 5u);
    EXPECT_TRUE(m_parser.HasField104Flag());
    EXPECT_EQ(m_parser.GetField104Number(), 6u);
    EXPECT_TRUE(m_parser.IsField97OrKind11());
    EXPECT_EQ(m_parser.GetField151Number(), 1u);  // kept as 16 bits
    EXPECT_EQ(m_parser.GetColour(), 0x563412u);   // red in the low byte
    EXPECT_EQ(m_parser.GetField91Number(), 3u);
    EXPECT_EQ(m_parser.GetField96Number(), 4u);

    // A reset clears the first group and keeps the numbers of 95, 104 and 151 from the last parse.
    m_parser.Initialize();
    EXPECT_FALSE(m_parser.HasField7Flag());
    EXPECT_EQ(m_parser.GetField56Number(), -1);
    EXPECT_FALSE(m_parser.HasField76(&number));
    EXPECT_EQ(number, 0xffffffffu);
    EXPECT_EQ(m_parser.GetColour(), 0u);
    EXPECT_EQ(m_parser.GetField96Number(), 0u);
    EXPECT_TRUE(m_parser.HasField95(&number));
    EXPECT_EQ(number, 5u);
    EXPECT_TRUE(m_parser.HasField104Flag());
    EXPECT_EQ(m_parser.GetField151Number(), 1u);
}

TEST_F(CRoomGuideStringParserTest, ColoursSwapRedAndBlue) {
    struct Case {
        const char16_t* text;
        uint32_t colour;
    };
    const Case cases[] = {{u"123456", 0x563412u}, {u"FF0000", 0x0000ffu}, {u"0000ff", 0xff0000u}, {u"zz", 0u},
                          {u"FF", 0xff0000u}, {u"1234567", 0x563412u}};
    for (const Case& c : cases) EXPECT_EQ(CRoomGuideStringParser::ColourFromHex(c.text), c.colour);
}

TEST_F(CRoomGuideStringParserTest, Field80GivesTwoNumbersAndTheRoomBlob) {
    Parse(u"80:7,300");
    EXPECT_EQ(m_parser.GetField80First(), 7);
    EXPECT_EQ(m_parser.GetField80Second(), 300);
    uint8_t blob[64] = {};
    ASSERT_EQ(m_parser.GetRoomBlob(blob, 64), 11);
    const std::vector<uint8_t> expected = {0, 1, 0, 1, 0, 5, 0, 0, 0, 1, 300 & 0xff};
    EXPECT_EQ(std::vector<uint8_t>(blob, blob + 11), expected);
    EXPECT_EQ(m_parser.GetRoomBlob(blob, 10), 0);  // does not fit
    EXPECT_EQ(m_parser.GetRoomBlob(nullptr, 64), 0);

    Parse(u"80:7");  // not two parts: nothing kept
    EXPECT_EQ(m_parser.GetField80First(), -1);
    EXPECT_EQ(m_parser.GetRoomBlob(blob, 64), 0);
}

TEST_F(CRoomGuideStringParserTest, LimitedFieldsAndShowIds) {
    Parse(u"2:123456789;65:1234567890");
    uint32_t number = 0;
    EXPECT_TRUE(m_parser.GetField2Number(&number));
    EXPECT_EQ(number, 123456789u);
    EXPECT_TRUE(m_parser.GetField65Number(&number));  // over 9 characters: present, read as 0
    EXPECT_EQ(number, 0u);

    m_parser.SetRoomShowID(u"1:a;88:12_34_56");
    EXPECT_EQ(m_parser.GetShowId88First(), 12u);
    EXPECT_EQ(m_parser.GetShowId88Second(), 34u);
    int32_t found = 0;
    m_parser.HasShowIdField(1, &found);
    EXPECT_EQ(found, 1);
    m_parser.SetRoomShowID(u"88:99");  // one part: the kept numbers stay
    EXPECT_EQ(m_parser.GetShowId88First(), 12u);

    // A guide text is cut to 511 characters, so an item beyond that is not seen.
    std::u16string longText(520, u'a');
    longText.replace(511, 4, u";5:1");
    Parse(longText.c_str());
    EXPECT_EQ(m_parser.GetRoomType(), 0);
    const auto output = win::TakeDebugOutput();
    ASSERT_FALSE(output.empty());
    EXPECT_EQ(output.back().rfind(u"[WebRoom]GuideString:", 0), 0u);
    EXPECT_LE(output.back().size(), 21u + 259u);
}

}  // namespace
