#include "core/files/IniFileReader.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "core/files/TINIFileManipulate.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace {

namespace fs = std::filesystem;

constexpr const char16_t* kFile = u"C:\\Lumora\\Users\\1\\Config.ini";

class IniFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override { files::ClearTextFileCache(); }
    void TearDown() override { files::ClearTextFileCache(); }

    static std::u16string Value(const files::IniFileReader& reader, const char16_t* key) {
        char16_t buffer[64];
        return reader.ReadString(u"S", key, buffer, 64) ? buffer : u"<none>";
    }
    // One key read on its own, as ReadProfileString does.
    static std::u16string Read(const char16_t* key) { return Value(files::IniFileReader(kFile), key); }

    // Runs the change in a process of its own, as another program changing the file would.
    static void InAnotherProcess(const std::function<void()>& change) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            change();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
    }

    win::ScopedTempDrive drive;
};

TEST_F(IniFileReaderTest, KeysReadTogetherComeFromOneVersionOfTheFile) {
    drive.PutFile("Lumora/Users/1/Config.ini", "[S]\r\na=1\r\nb=1\r\n");
    const files::IniFileReader reader(kFile);
    ASSERT_TRUE(reader.HasText());
    EXPECT_EQ(Value(reader, u"a"), u"1");
    drive.PutFile("Lumora/Users/1/Config.ini", "[S]\r\na=2\r\nb=2\r\n");
    EXPECT_EQ(Value(reader, u"b"), u"1");  // not half of each
    EXPECT_EQ(Read(u"b"), u"2");
    EXPECT_EQ(Value(reader, u"a"), u"1");  // the text the reader holds stays with it

    EXPECT_FALSE(files::IniFileReader(nullptr).HasText());
    EXPECT_FALSE(files::IniFileReader(u"C:\\Lumora\\Missing.ini").HasText());
    char16_t buffer[8] = u"keep";
    EXPECT_EQ(files::IniFileReader(u"C:\\Lumora\\Missing.ini").ReadString(u"S", u"a", buffer, 8, u"dflt"), 0);
    EXPECT_EQ(std::u16string(buffer), u"dflt");
    EXPECT_EQ(files::IniFileReader(kFile).ReadInt64(u"S", u"a", 7), 2);
    EXPECT_EQ(files::IniFileReader(kFile).ReadInt64(u"S", u"missing", 7), 7);
}

// Whatever another program does to the file or to a folder above it, the next read sees it.
// A list of ids can outgrow any buffer: the whole value comes back, the first one not empty.
TEST_F(IniFileReaderTest, AWholeValueIsReadWhateverItsLength) {
    std::string ids;
    for (int i = 0; i < 400; ++i) ids += std::to_string(100000 + i) + ",";
    drive.PutFile("Lumora/Users/1/Config.ini", "[S]\r\nids=\r\nids=" + ids + "\r\n");
    const files::IniFileReader reader(kFile);
    std::u16string value = u"kept";
    ASSERT_EQ(reader.ReadString(u"S", u"ids", value), 1);
    EXPECT_EQ(value, std::u16string(ids.begin(), ids.end()));
    value = u"kept";
    EXPECT_EQ(reader.ReadString(u"S", u"none", value), 0);
    EXPECT_EQ(value, u"kept");
}

TEST_F(IniFileReaderTest, NextReadSeesEveryChangeMadeByAnotherProcess) {
    const std::string file = "Lumora/Users/1/Config.ini";
    struct Case {
        const char* what;
        std::function<void(const win::ScopedTempDrive&)> change;
        const char16_t* expected;
        const char16_t* key = u"k";                        // read after the change
        std::string before = "Lumora/Users/1/Config.ini";  // where the file read first is
    } cases[] = {
        {"rewritten in place, same size",
         [&](const win::ScopedTempDrive& d) { std::ofstream(d.Host(file), std::ios::binary) << "[S]\r\nk=new\r\n"; },
         u"new"},
        {"appended to",
         [&](const win::ScopedTempDrive& d) {
             std::ofstream(d.Host(file), std::ios::binary | std::ios::app) << "k2=more\r\n";
         },
         u"more", u"k2"},
        {"replaced by a rename",
         [&](const win::ScopedTempDrive& d) {
             d.PutFile("Lumora/Users/1/Config.ini.new", "[S]\r\nk=renamed\r\n");
             fs::rename(d.Host(file + ".new"), d.Host(file));
         },
         u"renamed"},
        {"folder above removed and made anew",
         [&](const win::ScopedTempDrive& d) {
             fs::remove_all(d.Host("Lumora/Users"));
             d.PutFile(file, "[S]\r\nk=second\r\n");
         },
         u"second"},
        {"folder above renamed away and another put in its place",
         [&](const win::ScopedTempDrive& d) {
             fs::rename(d.Host("Lumora/Users"), d.Host("Lumora/Users.old"));
             d.PutFile(file, "[S]\r\nk=other\r\n");
         },
         u"other"},
        {"removed", [&](const win::ScopedTempDrive& d) { fs::remove(d.Host(file)); }, u"<none>"},
        // The walk takes the exact name before one that matches without regard to case.
        {"a folder of the exact case made beside the one read",
         [&](const win::ScopedTempDrive& d) { d.PutFile(file, "[S]\r\nk=exact\r\n"); }, u"exact", u"k",
         "Lumora/users/1/config.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(drive.Host("Lumora"));
        drive.PutFile(c.before, "[S]\r\nk=old\r\n");
        ASSERT_EQ(Read(u"k"), u"old");
        ASSERT_EQ(Read(u"k"), u"old");  // kept
        InAnotherProcess([&] { c.change(drive); });
        EXPECT_EQ(Read(c.key), c.expected);
    }
}

// The drive's root has no watched folder above it, and one held open tells of its removal only
// once let go.
TEST_F(IniFileReaderTest, AFileInTheDriveRootFollowsTheRootRemovedAndMadeAnew) {
    drive.PutFile("Root.ini", "[S]\r\nk=old\r\n");
    char16_t buffer[16];
    ASSERT_EQ(files::IniFileReader(u"C:\\Root.ini").ReadString(u"S", u"k", buffer, 16), 1);
    InAnotherProcess([&] {
        fs::remove_all(drive.Root());
        drive.PutFile("Root.ini", "[S]\r\nk=new\r\n");
    });
    ASSERT_EQ(files::IniFileReader(u"C:\\Root.ini").ReadString(u"S", u"k", buffer, 16), 1);
    EXPECT_EQ(std::u16string(buffer), u"new");
}

// The kept file's folder is watched for the file's own name: a busy neighbour (a log written
// beside it) does not make the text load again, and a current text asks the system once per
// reader and never per key.
TEST_F(IniFileReaderTest, ACurrentTextCostsOneCallPerReaderAndNoneForItsKeys) {
    drive.PutFile("Lumora/Users/1/Config.ini", "[S]\r\na=1\r\nb=2\r\n");
    ASSERT_EQ(Read(u"a"), u"1");
    drive.PutFile("Lumora/Users/1/Log.txt", "busy");
    std::ofstream(drive.Host("Lumora/Users/1/Log.txt"), std::ios::app) << " and busier";
    drive.PutFile("Lumora/Users/Other.ini", "[S]\r\na=x\r\n");

    const uint64_t before = win::FileLayerSystemCallsForTesting();
    const files::IniFileReader reader(kFile);
    EXPECT_EQ(win::FileLayerSystemCallsForTesting() - before, 1u);
    EXPECT_EQ(Value(reader, u"a"), u"1");
    EXPECT_EQ(Value(reader, u"b"), u"2");
    EXPECT_EQ(Value(reader, u"c"), u"<none>");
    EXPECT_EQ(win::FileLayerSystemCallsForTesting() - before, 1u);
}

// A reload after the file changed opens it again through the folder kept open: no folder on the
// way is walked again, nor watched anew.
TEST_F(IniFileReaderTest, AChangedFileIsReopenedWithoutWalkingItsFolders) {
    drive.PutFile("Lumora/Users/1/Config.ini", "[S]\r\na=1\r\n");
    ASSERT_EQ(Read(u"a"), u"1");
    drive.PutFile("Lumora/Users/1/Config.ini", "[S]\r\na=2\r\n");
    const uint64_t before = win::FileLayerSystemCallsForTesting();
    EXPECT_EQ(Read(u"a"), u"2");
    // The check, the reopen (open, stamp, close of the old file), the read and its stamp; a
    // walk from the drive's root would take two calls for each of the three folders.
    EXPECT_LE(win::FileLayerSystemCallsForTesting() - before, 8u);
}

}  // namespace
