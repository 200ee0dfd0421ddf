#include "core/files/FileOperator.h"

#include <gtest/gtest.h>

#include "platform/crt/WideFormat.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace {

class FileOperatorTest : public ::testing::Test {
protected:
    win::ScopedTempDrive drive;
};

TEST(FileOperator, DetectsTheMarks) {
    struct Case {
        std::string bytes;
        int32_t expected;
    } cases[] = {
        {"\xEF\xBB\xBF", 1}, {"\xFF\xFE", 2}, {"\xFF\xFE\x41", 2}, {"\xFE\xFF\x00", 0},
        {"\xEF\xBB", 0},     {"", 0},         {"abc", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files::DetectTextEncoding(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()),
                  c.expected);
    }
    EXPECT_EQ(files::DetectTextEncoding(nullptr, 3), 0);
}

TEST(FileOperator, RelativePaths) {
    struct Case {
        const char16_t* path;
        bool relative;
    } cases[] = {
        {u"Config\\Users", true}, {u"UI/Main.kiv", true}, {u"", true},     {u"C:\\Lumora", false},
        {u"\\Lumora", false},     {u"c:x", false},        {u"a:b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FileOperator<>::IsRelativePath(c.path), c.relative);
    EXPECT_FALSE(files::IsRelativePath(nullptr));
}

TEST_F(FileOperatorTest, EncodingOfFiles) {
    drive.PutFile("Lumora/u8.ini", "\xEF\xBB\xBF[S]");
    drive.PutFile("Lumora/u16.ini", "\xFF\xFE[\0");
    drive.PutFile("Lumora/short.ini", "\xFF\xFE");
    drive.PutFile("Lumora/plain.ini", "[S]");
    EXPECT_EQ(files::GetFileEncoding(u"C:\\Lumora\\U8.ini"), 1);
    EXPECT_EQ(files::GetFileEncoding(u"C:\\Lumora\\u16.ini"), 2);
    EXPECT_EQ(files::GetFileEncoding(u"C:\\Lumora\\short.ini"), 0);
    EXPECT_EQ(files::GetFileEncoding(u"C:\\Lumora\\plain.ini"), 0);
    EXPECT_EQ(files::GetFileEncoding(u"C:\\Lumora\\none.ini"), -1);
    EXPECT_EQ(files::GetFileEncoding(u""), -1);
    EXPECT_EQ(files::GetFileEncoding(nullptr), -1);
}

TEST_F(FileOperatorTest, Utf8FileIsCreatedOnlyWhenMissing) {
    EXPECT_TRUE(files::CreateUtf8FileIfMissing(u"C:\\Lumora\\New.ini"));
    EXPECT_EQ(drive.FileBytes("Lumora/New.ini"), "\xEF\xBB\xBF");
    drive.PutFile("Lumora/Old.ini", "[S]\r\nk=v\r\n");
    EXPECT_TRUE(files::CreateUtf8FileIfMissing(u"C:\\Lumora\\old.ini"));
    EXPECT_EQ(drive.FileBytes("Lumora/Old.ini"), "[S]\r\nk=v\r\n");
    EXPECT_FALSE(files::CreateUtf8FileIfMissing(u""));
    EXPECT_FALSE(files::CreateUtf8FileIfMissing(u"C:\\Lumora\\NoFolder\\x.ini"));
    // An empty file (a creation that was cut short, or one made by hand) is taken as missing, else
    // every later write would store code page 936; a short one that is not empty stays.
    drive.PutFile("Lumora/Empty.ini", "");
    drive.PutFile("Lumora/Short.ini", "k");
    EXPECT_TRUE(files::CreateUtf8FileIfMissing(u"C:\\Lumora\\EMPTY.ini"));
    EXPECT_TRUE(files::CreateUtf8FileIfMissing(u"C:\\Lumora\\Short.ini"));
    EXPECT_EQ(drive.FileBytes("Lumora/Empty.ini"), "\xEF\xBB\xBF");
    EXPECT_EQ(drive.FileBytes("Lumora/Short.ini"), "k");
    EXPECT_EQ(drive.Names("Lumora").size(), 4u);  // nothing else was made
}

// As any checked copy: a refusal names the source's pointer and the lengths, never the path.
TEST(FileOperator, CopyPathCheckedCopiesOnlyWhatFits) {
    win::TakeDebugOutput();
    char16_t buffer[5] = {u'#', u'#', u'#', u'#', u'#'};
    EXPECT_EQ(files::CopyPathChecked(buffer, 5, u"C:\\a"), 1);
    EXPECT_EQ(std::u16string(buffer), u"C:\\a");
    const char16_t* tooLong = u"C:\\ab";
    EXPECT_EQ(files::CopyPathChecked(buffer, 5, tooLong), 0);
    EXPECT_EQ(std::u16string(buffer), u"C:\\a");  // untouched
    const auto lines = win::TakeDebugOutput();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], crt::Format(u"StringCheck Fail: Pointer:%p Len:5(5)\n", static_cast<const void*>(tooLong)));

    struct Case {
        char16_t* destination;
        size_t size;
        const char16_t* source;
    } refused[] = {{nullptr, 5, u"x"}, {buffer, 0, u"x"}, {buffer, 5, nullptr}};
    for (const Case& c : refused) {
        EXPECT_EQ(files::CopyPathChecked(c.destination, c.size, c.source), 0);
        const auto line = win::TakeDebugOutput();
        ASSERT_EQ(line.size(), 1u);
        EXPECT_EQ(line[0].rfind(u"StringCheck Fail: Pointer:", 0), 0u);
    }
    EXPECT_EQ(std::u16string(buffer), u"C:\\a");
}

}  // namespace
