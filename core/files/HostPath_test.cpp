#include "core/files/HostPath.h"

#include <gtest/gtest.h>

#include "core/files/PathString.h"
#include "platform/kernel32/CodePage.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/winfile/Environment.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace {

class HostPathTest : public ::testing::Test {
protected:
    win::ScopedTempDrive drive;
};

TEST_F(HostPathTest, MakeHostPathJoinsRelativeNamesOnly) {
    struct Case {
        const char16_t* name;
        const char16_t* expected;
    } cases[] = {
        {u"UI\\LumoraMainUI.kiv", u"C:\\Lumora\\UI\\LumoraMainUI.kiv"},
        {u"D:\\Other\\x.kiv", u"D:\\Other\\x.kiv"},
        {u"\\Rooted\\x", u"\\Rooted\\x"},
        {nullptr, u"C:\\Lumora"},
    };
    for (const auto& c : cases) {
        char16_t buffer[260];
        EXPECT_EQ(files::MakeHostPath(c.name, buffer, 260), 1);
        EXPECT_EQ(std::u16string(buffer), c.expected);
    }
    char16_t small[8];
    win::TakeDebugOutput();
    EXPECT_EQ(files::MakeHostPath(u"UI\\x.kiv", small, 8), 0);
    EXPECT_EQ(win::TakeDebugOutput().size(), 1u);
    EXPECT_EQ(files::MakeHostPath(u"x", small, 1), 0);
}

TEST_F(HostPathTest, HostFilesAndFolders) {
    drive.PutFile("Lumora/UI/Main.kiv", "x");
    EXPECT_TRUE(files::IsHostFileExist(u"ui\\main.kiv"));
    EXPECT_TRUE(files::IsHostFileExist(u"C:\\Lumora\\UI\\Main.kiv"));
    EXPECT_FALSE(files::IsHostFileExist(u"UI"));  // a folder is not a file
    EXPECT_FALSE(files::IsHostFileExist(u""));
    EXPECT_FALSE(files::IsHostFileExist(nullptr));
    EXPECT_EQ(files::GetHostFolder(), u"C:\\Lumora");

    EXPECT_TRUE(files::CreateFolderTree(u"C:\\Lumora\\A\\B\\C\\"));
    EXPECT_TRUE(std::filesystem::is_directory(drive.Host("Lumora/A/B/C")));
    EXPECT_TRUE(files::CreateFolderTree(u"a\\b"));  // existing, any case
    drive.PutFile("Lumora/File", "x");
    EXPECT_FALSE(files::CreateFolderTree(u"C:\\Lumora\\File\\Sub"));
}

TEST_F(HostPathTest, EnvironmentAndSpecialFolders) {
    char16_t buffer[260];
    EXPECT_EQ(files::ExpandEnvironmentPath(u"%APPDATA%\\Res\\vipicon", buffer, 260), 1);
    EXPECT_EQ(std::u16string(buffer), u"C:\\Users\\Player\\AppData\\Roaming\\Res\\vipicon");
    EXPECT_EQ(files::ExpandEnvironmentPath(u"C:\\Plain", buffer, 260), 0);
    EXPECT_EQ(files::ExpandEnvironmentPath(u"%APPDATA%", buffer, 10), 0);  // does not fit
    EXPECT_EQ(files::GetSpecialFolderPath(win::CSIDL_APPDATA), u"C:\\Users\\Player\\AppData\\Roaming\\");
    EXPECT_EQ(files::GetSpecialFolderPath(0x7777), u"");
}

TEST_F(HostPathTest, DebugFileIsLookedForInTheHallFolderOnly) {
    // A copy above the hall folder, where another user of the machine might put one, is ignored.
    drive.PutFile("Config/Original/LumoraDebug.ini", "[Quillet]\r\nip=6.6.6.6\r\n");
    EXPECT_EQ(files::GetDebugFilePath(), u"C:\\Lumora\\Config\\Original\\LumoraDebug.ini");
    win::SetModuleFolder(u"C:\\Games\\Hall\\");
    EXPECT_EQ(files::GetDebugFilePath(), u"C:\\Games\\Hall\\Config\\Original\\LumoraDebug.ini");
}

// Names Windows would not give the module as files of that folder are refused.
TEST(HostPath, FileNamesFromOutsideStayInTheirFolder) {
    const std::u16string longest(255, u'n');
    const std::u16string tooLong(256, u'n');
    struct Case {
        std::u16string name;
        bool accepted;
    } cases[] = {
        {u"..", false},      {u".", false},         {u"...", false},      {u". .", false},  {u"..\\x.ini", false},
        {u"a/b.ini", false}, {u"C:x.ini", false},   {u"\\x.ini", false},  {u"", false},     {u"x\ty", false},
        {u"x.", false},      {u"x ", false},        {u"x.ini.", false},   {u"CON", false},  {u"con", false},
        {u"NUL.txt", false}, {u"aux", false},       {u"Prn.log", false},  {u"COM1", false}, {u"com9.tar.gz", false},
        {u"LPT1", false},    {u"lpt9.ini", false},  {u"CON .txt", false}, {tooLong, false}, {u"recent.dat", true},
        {u"..x.ini", true},  {u"CONFIG.ini", true}, {u"COM10", true},     {u"LPT0", true},  {u"nul_x.txt", true},
        {u"xCON", true},     {longest, true},       {u" lead.ini", true},
    };
    for (const Case& c : cases) {
        std::u16string out = u"unchanged";
        win::TakeDebugOutput();
        EXPECT_EQ(files::JoinFileNameUnder(u"C:\\Lumora\\Data", c.name, out), c.accepted) << win::Utf16ToUtf8(c.name);
        EXPECT_EQ(out, c.accepted ? u"C:\\Lumora\\Data\\" + c.name : u"unchanged") << win::Utf16ToUtf8(c.name);
        EXPECT_EQ(win::TakeDebugOutput().size(), c.accepted ? 0u : 1u) << win::Utf16ToUtf8(c.name);
    }
    std::u16string out;
    ASSERT_TRUE(files::JoinFileNameUnder(u"C:\\Lumora\\Data\\", u"recent.dat", out));
    EXPECT_EQ(out, u"C:\\Lumora\\Data\\recent.dat");
}

TEST_F(HostPathTest, PathStringJoinsWithOneBackslash) {
    EXPECT_EQ(PathString(u"C:\\Lumora\\").Append(u"Config").Append(u"\\Role.xml").Str(),
              u"C:\\Lumora\\Config\\Role.xml");
    EXPECT_EQ(PathString(u"C:\\Lumora\\\\").Str(), u"C:\\Lumora\\");  // only one is dropped
    PathString invalid;
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_EQ(invalid.Append(u"x").Str(), u"");
    EXPECT_FALSE(invalid.IsValid());
    PathString fromNull(static_cast<const char16_t*>(nullptr));
    EXPECT_TRUE(fromNull.IsValid());

    EXPECT_EQ(PathString::GetModuleDirectory().Str(), u"C:\\Lumora");
    win::SetModuleFolder(u"C:\\Games\\Hall\\");
    EXPECT_EQ(PathString::GetModuleDirectory().Str(), u"C:\\Games\\Hall");
}

}  // namespace
