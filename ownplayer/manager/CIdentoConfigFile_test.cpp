#include "ownplayer/manager/CIdentoConfigFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "core/files/TINIFileManipulate.h"
#include "platform/winfile/Environment.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/ProfileString.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace {

class IdentoConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        files::ClearTextFileCache();
        config.SetUin(12345);
    }
    void TearDown() override { files::ClearTextFileCache(); }
    win::ScopedTempDrive drive;
    static constexpr const char* kFile = "Lumora/Config/Users/12345/Config.ini";
    CIdentoConfigFile config;
};

TEST_F(IdentoConfigFileTest, FirstWriteCreatesTheFolderAndAUtf8FileThatReadsBack) {
    EXPECT_EQ(config.ReadInt(u"FaceInfo", u"FaceID", -1), -1);
    ASSERT_TRUE(config.WriteInt(u"FaceInfo", u"FaceID", 321));
    const std::string bytes = drive.FileBytes(kFile);
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(bytes.find("FaceID=321"), std::string::npos);
    EXPECT_EQ(config.ReadInt(u"FaceInfo", u"FaceID", -1), 321);
    EXPECT_EQ(config.ReadInt(u"faceinfo", u"faceid", -1), 321);
    EXPECT_EQ(config.ReadInt(u"FaceInfo", u"IsEverSetFace", 0), 0);
}

TEST_F(IdentoConfigFileTest, TextKeepsTheFilesEncoding) {
    const std::u16string city = u"\u5317\u4eac";
    ASSERT_TRUE(config.WriteText(u"VipInfo", u"VipPic", city.c_str()));
    EXPECT_NE(drive.FileBytes(kFile).find("VipPic=\xE5\x8C\x97\xE4\xBA\xAC"), std::string::npos);  // UTF-8 bytes

    // A file the hall left in UTF-16 stays UTF-16.
    std::u16string text = u"\xFEFF[VipInfo]\r\nVipLevel=3\r\n";
    drive.PutFile(kFile, std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
    files::ClearTextFileCache();
    ASSERT_TRUE(config.WriteText(u"VipInfo", u"VipPic", city.c_str()));
    const std::string bytes = drive.FileBytes(kFile);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    const std::u16string wide(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
    EXPECT_NE(wide.find(u"VipPic=" + city), std::u16string::npos);
    EXPECT_EQ(config.ReadInt(u"VipInfo", u"VipLevel", 0), 3);
}

TEST_F(IdentoConfigFileTest, HeldWritesReadBackAndAreStoredTogetherAndStoredValuesAreNotWrittenAgain) {
    const uint32_t writes = win::GetProfileWriteGeneration();
    config.Hold();
    ASSERT_TRUE(config.WriteInt(u"FaceInfo", u"FaceID", 5));
    ASSERT_TRUE(config.WriteText(u"VipInfo", u"VipPic", u"a.png"));
    ASSERT_TRUE(config.WriteInt(u"FaceInfo", u"FaceID", 6));
    ASSERT_TRUE(config.WriteInt(u"Gone", u"k", 1));
    ASSERT_TRUE(config.WriteText(u"gone", nullptr, nullptr));
    EXPECT_FALSE(std::filesystem::exists(drive.Host(kFile)));
    EXPECT_EQ(config.ReadInt(u"faceinfo", u"FACEID", -1), 6);
    EXPECT_EQ(config.ReadInt(u"Gone", u"k", -1), -1);
    EXPECT_EQ(config.ReadInt(u"FaceInfo", u"IsEverSetFace", 0), 0);
    EXPECT_EQ(win::GetProfileWriteGeneration(), writes);

    ASSERT_TRUE(config.Flush());
    EXPECT_EQ(drive.FileBytes(kFile), "\xEF\xBB\xBF[FaceInfo]\r\nFaceID=6\r\n[VipInfo]\r\nVipPic=a.png\r\n");
    EXPECT_EQ(win::GetProfileWriteGeneration() - writes, 1u);
    EXPECT_FALSE(config.Holding());
    EXPECT_TRUE(config.Flush());  // nothing kept

    // No longer held: a value already there is not written again, another one is written at once.
    ASSERT_TRUE(config.WriteInt(u"FaceInfo", u"FaceID", 6));
    ASSERT_TRUE(config.WriteText(u"VipInfo", u"VipPic", u"a.png"));
    EXPECT_EQ(win::GetProfileWriteGeneration() - writes, 1u);
    ASSERT_TRUE(config.WriteInt(u"FaceInfo", u"FaceID", 7));
    EXPECT_EQ(win::GetProfileWriteGeneration() - writes, 2u);
    EXPECT_EQ(config.ReadInt(u"FaceInfo", u"FaceID", -1), 7);
}

TEST_F(IdentoConfigFileTest, WithoutAUinNothingIsReadOrWritten) {
    CIdentoConfigFile unbound;
    EXPECT_FALSE(unbound.Bind(nullptr));
    EXPECT_FALSE(unbound.WriteInt(u"FaceInfo", u"FaceID", 1));
    EXPECT_EQ(unbound.ReadInt(u"FaceInfo", u"FaceID", -1), -1);
    EXPECT_FALSE(std::filesystem::exists(drive.Host("Lumora/Config/Users")));
}

}  // namespace
