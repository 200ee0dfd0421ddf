#include "ownplayer/directory/CDirReserveStringParser.h"

#include <gtest/gtest.h>

#include "ownplayer/directory/CRoomGuideStringParser.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/testkit/HallTest.h"

namespace {

class CDirReserveStringParserTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        RegisterModuleClass<CRoomGuideStringParser>(kRoomGuideStringParserClassId);
        RegisterModuleClass<CDirReserveStringParser>(kDirReserveStringParserClassId);
        m_parser = Create<IDirReserveStringParser>(kDirReserveStringParserClassId);
    }
    void TearDown() override {
        Release(m_parser);
        win::TakeDebugOutput();
        HallTest::TearDown();
    }
    IDirReserveStringParser* m_parser = nullptr;
};

TEST_F(CDirReserveStringParserTest, ReadsAppIdServiceIdAndPackages) {
    ASSERT_NE(m_parser, nullptr);

    ASSERT_TRUE(m_parser->Initialize(u"appid=1001$SID:$x$$SID:42$ComPkg:12:3;15;;:9$ComPkg:99:1"));
    EXPECT_EQ(m_parser->GetAppId(), 1001u);
    uint32_t sid = 0;
    EXPECT_TRUE(m_parser->GetSID(&sid));  // the empty "SID:" field is skipped
    EXPECT_EQ(sid, 42u);
    ComPkgList list;
    ASSERT_TRUE(m_parser->GetComPkgList(&list));
    ASSERT_EQ(list.Get<ComPkgList::Count>(), 2);
    EXPECT_EQ(list.GetId(0), 12u);
    EXPECT_EQ(list.GetVersion(0), 3u);
    EXPECT_EQ(list.GetId(1), 15u);
    EXPECT_EQ(list.GetVersion(1), 0u);

    ASSERT_TRUE(m_parser->Initialize(u"x$appid=5$SID:abc"));
    EXPECT_EQ(m_parser->GetAppId(), 0u);  // only the first field is looked at
    EXPECT_TRUE(m_parser->GetSID(&sid));
    EXPECT_EQ(sid, 0u);
    EXPECT_FALSE(m_parser->GetComPkgList(&list));
    EXPECT_FALSE(m_parser->Initialize(nullptr));
    EXPECT_TRUE(m_parser->Initialize(std::u16string(1024, u'a').c_str()));  // refused: no fields
    EXPECT_FALSE(m_parser->GetSID(&sid));
}

TEST_F(CDirReserveStringParserTest, ComPkgListStopsAtItsCapacity) {
    std::u16string text = u"ComPkg:";
    for (int i = 0; i < 150; ++i) text += u"1:2;";
    ASSERT_TRUE(m_parser->Initialize(text.c_str()));
    ComPkgList list;
    list.Set<ComPkgList::Count>(200);  // appended after the existing entries
    ASSERT_TRUE(m_parser->GetComPkgList(&list));
    EXPECT_EQ(list.Get<ComPkgList::Count>(), 256);
    list.Set<ComPkgList::Count>(-5);  // a count out of range adds nothing
    EXPECT_TRUE(m_parser->GetComPkgList(&list));
    EXPECT_EQ(list.Get<ComPkgList::Count>(), -5);
}

TEST_F(CDirReserveStringParserTest, GuideQueriesGoThroughItsRoomParser) {
    ASSERT_TRUE(m_parser->Initialize(u"appid=1$GuideString=42:1;4:17;79:123;90:123456;95:3$guidestring=49:1;79:8"));
    // The last guide field stays parsed.
    EXPECT_TRUE(m_parser->HasGuideField49());
    EXPECT_FALSE(m_parser->HasGuideField42());
    EXPECT_EQ(m_parser->GetGuideNumber79(), 8u);
    EXPECT_EQ(m_parser->GetGuideNumber4(), 0u);

    ASSERT_TRUE(m_parser->Initialize(u"GUIDESTRING=42:1;4:17;73:5;79:123456789012345678901234;90:123456;95:3;104:9"));
    EXPECT_TRUE(m_parser->HasGuideField42());
    EXPECT_EQ(m_parser->GetGuideNumber4(), 17u);
    EXPECT_EQ(m_parser->GetGuideNumber79(), 0u);  // longer than 23 characters
    EXPECT_EQ(m_parser->GetGuideColour(), 0x563412u);
    EXPECT_TRUE(m_parser->HasGuideField73());
    EXPECT_EQ(m_parser->GetGuideNumber73(), 5u);
    uint32_t number = 0;
    EXPECT_TRUE(m_parser->GetGuideField95(&number));
    EXPECT_EQ(number, 3u);
    EXPECT_TRUE(m_parser->HasGuideField104());
    EXPECT_EQ(m_parser->GetGuideNumber104(), 9u);
}

TEST_F(CDirReserveStringParserTest, WithoutARoomParserGuideQueriesAnswerZero) {
    ASSERT_TRUE(m_parser->Initialize(u"appid=1$SID:2"));
    EXPECT_FALSE(m_parser->HasGuideField42());
    EXPECT_EQ(m_parser->GetGuideNumber73(), 0u);
    EXPECT_EQ(m_parser->GetGuideNumber104(), 0u);
}

}  // namespace
