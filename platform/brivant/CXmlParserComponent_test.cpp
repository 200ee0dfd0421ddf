#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "platform/brivant/Brivant.h"
#include "platform/kernel32/CodePage.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace {

class XmlParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        parser = brivant::CreateXmlParser();
        parser->AddReference(0);
    }
    void TearDown() override {
        parser->ReleaseReference();
        EXPECT_EQ(brivant::LiveParserCount(), 0u);
    }
    bool ParseBytes(const std::string& bytes) {
        return parser->ParseBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    std::u16string Attrib(const char16_t* name) {
        char16_t buffer[64];
        return parser->GetAttrib(name, buffer, 64) ? buffer : u"<missing>";
    }
    std::u16string Data() {
        char16_t buffer[64];
        return parser->GetData(buffer, 64) ? buffer : u"<missing>";
    }

    win::ScopedTempDrive drive;
    Rivlo::IXmlParserComponent* parser = nullptr;
};

TEST_F(XmlParserTest, TheCursorWalksForwardAtOneLevelAndStepsInAndOut) {
    ASSERT_TRUE(parser->Parse(u"<r><a n='1'/><b>x</b><a n='2'><c>in</c></a></r>"));
    EXPECT_FALSE(parser->FindElem(u"a"));  // not at the top level
    ASSERT_TRUE(parser->FindElem(u"r"));
    ASSERT_TRUE(parser->IntoElem());
    ASSERT_TRUE(parser->FindElem(u"a"));
    EXPECT_EQ(Attrib(u"n"), u"1");
    EXPECT_EQ(Attrib(u"m"), u"<missing>");
    ASSERT_TRUE(parser->FindElem(u"a"));  // skips b
    EXPECT_EQ(Attrib(u"n"), u"2");
    EXPECT_FALSE(parser->FindElem(u"b"));  // b lies behind the cursor
    ASSERT_TRUE(parser->IntoElem());
    ASSERT_TRUE(parser->FindElem(u"c"));
    EXPECT_EQ(Data(), u"in");
    ASSERT_TRUE(parser->OutOfElem());
    EXPECT_EQ(Attrib(u"n"), u"2");
    ASSERT_TRUE(parser->OutOfElem());
    EXPECT_FALSE(parser->OutOfElem());
    parser->ResetPos();
    ASSERT_TRUE(parser->FindElem(u"r"));
}

TEST_F(XmlParserTest, AttributesAndDataAreCutToTheCapacity) {
    ASSERT_TRUE(parser->Parse(u"<r n='abcdef'>uvwxyz</r>"));
    ASSERT_TRUE(parser->FindElem(u"r"));
    char16_t buffer[4] = {u'q', u'q', u'q', u'q'};
    ASSERT_TRUE(parser->GetAttrib(u"n", buffer, 4));
    EXPECT_EQ(std::u16string(buffer), u"abc");
    ASSERT_TRUE(parser->GetData(buffer, 4));
    EXPECT_EQ(std::u16string(buffer), u"uvw");
}

TEST_F(XmlParserTest, BytesAreDecodedAsTheMarkOrPrologSays) {
    const std::u16string name = u"北京";
    struct Case {
        const char* what;
        std::string bytes;
        bool parses;
    } cases[] = {
        {"UTF-8 by default", "<r n='" + win::Utf16ToUtf8(name) + "'/>", true},
        {"UTF-8 prolog", "<?xml version='1.0' encoding='UTF-8'?><r n='" + win::Utf16ToUtf8(name) + "'/>", true},
        {"GBK prolog", "<?xml version=\"1.0\" encoding=\"gb2312\"?><r n='" + win::WideToMultiByte(936, name) + "'/>",
         true},
        {"UTF-16 mark", std::string("\xFF\xFE") + win::Utf16Bytes(u"<r n='" + name + u"'/>"), true},
        {"unknown encoding", "<?xml version='1.0' encoding='ebcdic'?><r n='x'/>", false},
        {"malformed", "<r n='x'><a></r>", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ParseBytes(c.bytes), c.parses);
        if (!c.parses) {
            EXPECT_FALSE(parser->FindElem(u"r"));
            continue;
        }
        ASSERT_TRUE(parser->FindElem(u"r"));
        EXPECT_EQ(Attrib(u"n"), name);
    }
}

TEST_F(XmlParserTest, LoadReadsAWindowsPathAndFailsForAMissingFile) {
    drive.PutFile("Lumora/config/Original/Region.xml", "<region><country name='A' id='1'/></region>");
    ASSERT_TRUE(parser->Load(u"C:\\Lumora//Config//Original//region.xml"));
    ASSERT_TRUE(parser->FindElem(u"region"));
    EXPECT_FALSE(parser->Load(u"C:\\Lumora\\missing.xml"));
    EXPECT_FALSE(parser->FindElem(u"region"));  // the failed load left no document
}

TEST_F(XmlParserTest, AFailedLoadSaysWhyAsTheFileLayerDoes) {
    drive.PutFile("Lumora/good.xml", "<region/>");
    drive.PutFile("Lumora/bad.xml", "<region>");
    drive.PutFile("Lumora/large.xml", "<region/>");
    std::filesystem::resize_file(drive.Host("Lumora/large.xml"), win::kMaxTextFileBytes + 1);
    std::filesystem::create_symlink(drive.Host("Lumora/good.xml"), drive.Host("Lumora/link.xml"));
    drive.CreateFolder("Lumora/folder.xml");
    const struct {
        const char16_t* path;
        std::u16string error;
    } cases[] = {
        {u"C:\\Lumora\\good.xml", u""},
        {u"C:\\Lumora\\missing.xml", u"is missing"},
        {u"C:\\Lumora\\link.xml", u"refused: a symbolic link"},
        {u"C:\\Lumora\\folder.xml", u"refused: a folder, not a file"},
        {u"C:\\Lumora\\large.xml", u"too large (16777217 bytes)"},
        {u"C:\\Lumora\\bad.xml", u"cannot be read as XML"},
        {u"", u"refused: not a path of a mapped drive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(win::Utf16ToUtf8(c.path));
        EXPECT_EQ(parser->Load(c.path), c.error.empty());
        EXPECT_EQ(std::u16string(parser->GetLoadError()), c.error);
    }
    EXPECT_EQ(drive.FileBytes("Lumora/good.xml"), "<region/>");
}

}  // namespace
