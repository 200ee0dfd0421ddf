#include "platform/winfile/Environment.h"

#include <gtest/gtest.h>

#include "platform/winfile/testing/ScopedTempDrive.h"

namespace win {
namespace {

class EnvironmentTest : public ::testing::Test {
protected:
    ScopedTempDrive drive;
};

TEST_F(EnvironmentTest, ExpandsKnownVariablesAndKeepsTheRest) {
    SetEnvironmentVariableW(u"GameDir", u"C:\\Games");
    struct Case {
        const char16_t* source;
        const char16_t* expected;
    } cases[] = {
        {u"%APPDATA%\\Lumora", u"C:\\Users\\Player\\AppData\\Roaming\\Lumora"},
        {u"%gamedir%\\%GAMEDIR%", u"C:\\Games\\C:\\Games"},
        {u"%NOPE%\\x", u"%NOPE%\\x"},
        {u"100%", u"100%"},
        {u"%NOPE%GameDir%", u"%NOPEC:\\Games"},  // the second '%' may open the next name
        {u"%%", u"%%"},
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandEnvironmentStrings(c.source), c.expected);

    char16_t small[4];
    EXPECT_EQ(ExpandEnvironmentStringsW(u"%GameDir%", small, 4), 9u);  // the size it needs
    char16_t buffer[16];
    EXPECT_EQ(ExpandEnvironmentStringsW(u"%GameDir%", buffer, 16), 9u);
    EXPECT_EQ(std::u16string(buffer), u"C:\\Games");
}

TEST_F(EnvironmentTest, VariablesCanBeReadRemovedAndReset) {
    char16_t buffer[16];
    EXPECT_EQ(GetEnvironmentVariableW(u"windir", buffer, 3), 11u);  // too small: length with terminator
    EXPECT_EQ(GetEnvironmentVariableW(u"WINDIR", buffer, 16), 10u);
    EXPECT_EQ(std::u16string(buffer), u"C:\\Windows");
    ASSERT_TRUE(SetEnvironmentVariableW(u"windir", nullptr));
    EXPECT_FALSE(GetEnvironmentVariable(u"WinDir").has_value());
    EXPECT_FALSE(SetEnvironmentVariableW(u"a=b", u"x"));
    ResetEnvironment();
    EXPECT_EQ(GetEnvironmentVariable(u"windir"), u"C:\\Windows");
}

TEST_F(EnvironmentTest, SpecialFoldersLieUnderTheDriveAndCanBeCreated) {
    char16_t buffer[MAX_PATH];
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, buffer, CSIDL_APPDATA, true));
    EXPECT_EQ(std::u16string(buffer), u"C:\\Users\\Player\\AppData\\Roaming");
    EXPECT_TRUE(std::filesystem::is_directory(drive.Host("Users/Player/AppData/Roaming")));
    EXPECT_TRUE(SHGetSpecialFolderPathW(nullptr, buffer, CSIDL_PERSONAL, false));
    EXPECT_FALSE(std::filesystem::exists(drive.Host("Users/Player/Documents")));
    EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, buffer, 0x7777, true));
    EXPECT_FALSE(GetSpecialFolder(0x7777).has_value());
}

}  // namespace
}  // namespace win
