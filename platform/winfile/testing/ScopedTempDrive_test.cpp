/*
 * Checks both ends of the temporary drive's life: that files put through it are seen by the file
 * layer under C:, and that its destructor removes the folder and the mapping. The second test
 * spoils the environment and leaves a write fault pending, then builds another drive to show that
 * neither carries over.
 */
#include "platform/winfile/testing/ScopedTempDrive.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/winfile/Environment.h"
#include "platform/winfile/FileSystem.h"

namespace {

TEST(ScopedTempDrive, FilesWrittenWithAMarkReadBackThroughDriveC) {
    win::ScopedTempDrive drive;
    struct Case {
        win::FileMark mark;
        std::string expected;
    };
    const Case cases[] = {
        {win::FileMark::None, "[S]"},
        {win::FileMark::Utf8, "\xEF\xBB\xBF[S]"},
        {win::FileMark::Utf16, "\xFF\xFE" + win::Utf16Bytes(u"[S]")},
    };
    for (const Case& c : cases) {
        // PutFile adds the mark but doesn't convert the text, so the UTF-16 body must be encoded
        // here.
        const std::string text = c.mark == win::FileMark::Utf16 ? win::Utf16Bytes(u"[S]") : "[S]";
        drive.PutFile("Lumora/Config/a.ini", text, c.mark);
        std::vector<uint8_t> bytes;
        // Folder and file are spelled in other letter case than on disk, so the lookup has to
        // ignore case.
        ASSERT_TRUE(win::ReadFileBytes(u"C:\\Lumora\\config\\A.ini", bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.expected);
        EXPECT_EQ(drive.FileBytes("Lumora/Config/a.ini"), c.expected);
    }
    EXPECT_EQ(win::GetModuleFolder(), u"C:\\Lumora\\");
    EXPECT_EQ(drive.Names("Lumora/Config"), std::vector<std::string>{"a.ini"});
}

TEST(ScopedTempDrive, LeavesNothingMappedOrOnDiskBehind) {
    std::string root;
    {
        win::ScopedTempDrive drive;
        root = drive.Root();
        win::SetEnvironmentVariableW(u"TEMP", u"C:\\Elsewhere");
        win::InjectWriteFault(win::WriteFault::ShortWrite);
        drive.PutFile("Lumora/x.txt", "x");
    }
    EXPECT_FALSE(std::filesystem::exists(root));
    EXPECT_FALSE(win::ToHostPath(u"C:\\Lumora\\x.txt").has_value());

    win::ScopedTempDrive next;  // a fresh drive: no fault pending, the environment at its defaults
    EXPECT_NE(next.Root(), root);
    EXPECT_NE(win::GetEnvironmentVariable(u"TEMP"), std::u16string(u"C:\\Elsewhere"));
    const std::string bytes = "whole";
    // A fault left over from the first drive would make this write fail.
    EXPECT_TRUE(win::WriteFileBytes(u"C:\\Lumora\\y.txt", bytes.data(), bytes.size()));
    EXPECT_EQ(next.FileBytes("Lumora/y.txt"), "whole");
}

}  // namespace
