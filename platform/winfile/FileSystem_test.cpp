/*
 * Checks the file layer against real files: a test sets up a folder through the fixture's
 * temporary drive, calls the layer with Windows paths, and then looks at the host folder directly
 * as well as through the layer. The drive map, the module folder, the collected debugger output
 * and a pending write fault live outside the fixture's own fields, so tests drain the output
 * before they count lines, and each injected fault is followed by the write that uses it up.
 * Several tests need real system behaviour: they fork children, kill them, make pipes and swap
 * names with Linux calls.
 */
#include "platform/winfile/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

#include "platform/kernel32/CodePage.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/winfile/NoCase.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace win {
namespace {

// The test framework builds a new fixture object for each test, so the drive is set up before the
// test body and torn down after it, and files put there by one test are not seen by the next.
class FileSystemTest : public ::testing::Test {
protected:
    ScopedTempDrive drive;
};

// A folder outside the mapped drive, removed with the test.
struct OutsideFolder {
    // mkdtemp overwrites the six X characters inside the string's own buffer, so the length stays
    // right and path then names the real folder. If it fails, path becomes empty, which tells both
    // the destructor and the test that there is no folder.
    OutsideFolder() {
        path = (std::filesystem::temp_directory_path() / "idento-outside-XXXXXX").string();
        if (!::mkdtemp(path.data())) path.clear();
    }
    // Uses the overload that reports through an error code, because an exception leaving a
    // destructor would end the whole test program. An empty path is skipped, as no folder was
    // made.
    ~OutsideFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    // A directory iterator gives names in no particular order, so they are sorted to let a test
    // compare them with a literal list.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string path;
};

// Turns names built at run time, such as those with a round number in them, into the UTF-16 the
// layer's paths use.
std::u16string Wide(const std::string& text) { return Utf8ToUtf16(text); }

TEST_F(FileSystemTest, NamesMatchWithoutRegardToCaseAndSeparatorsFold) {
    drive.PutFile("Lumora/Config/Users/1/Config.ini", "x");
    const std::string expected = drive.Host("Lumora/Config/Users/1/Config.ini");
    // All six spellings must give the one host path, in the letter case found on disk. The folder
    // x in the fourth is never created, so the ".." after it has to be resolved on the text and
    // not by opening x. The fifth is relative and starts at the module folder; the last has no
    // drive letter but starts at the drive's root.
    for (const char16_t* path :
         {u"C:\\Lumora\\Config\\Users\\1\\Config.ini", u"c:\\lumora\\config\\users\\1\\config.ini",
          u"C:/LUMORA/CONFIG//Users\\\\1/CONFIG.INI", u"C:\\Lumora\\.\\Config\\x\\..\\Users\\1\\Config.ini",
          u"Config\\users\\1\\config.ini", u"\\lumora\\Config\\Users\\1\\Config.ini"}) {
        EXPECT_EQ(ToHostPath(path), expected) << std::string(path, path + std::char_traits<char16_t>::length(path));
    }
    // A missing part is kept as written, so it can be created under that name.
    EXPECT_EQ(ToHostPath(u"C:\\lumora\\config\\New\\File.txt"), drive.Host("Lumora/Config/New/File.txt"));
}

// Names, sections and keys are matched through this folding: only true letter pairs may meet.
TEST(NoCase, FoldsLetterPairsAndNothingElse) {
    // The table aims at pairs a simple rule gets wrong. Adding 0x20 turns 0xC4 into 0xE4 rightly,
    // but would also join the signs 0xD7 and 0xF7, or "[" (0x5B) and "{" (0x7B). From U+0139 the
    // capital is the odd code and the small letter the next even one, yet U+017F and U+0180 are
    // neighbours and no pair, and U+0178 has its small letter far away at U+00FF.
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool same;
    } cases[] = {
        {u"Config.INI", u"config.ini", true},
        {u"\u00C4\u00D6", u"\u00E4\u00F6", true},
        {u"\u00D7", u"\u00F7", false},
        {u"\u0139\u017D", u"\u013A\u017E", true},
        {u"\u0178", u"\u00FF", true},
        {u"\u017F", u"\u0180", false},
        {u"\u0130", u"i", false},
        {u"\u0391\u0416\u0401", u"\u03B1\u0436\u0451", true},
        {u"\uFF21", u"\uFF41", true},
        {u"[", u"{", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.same) << win::Utf16ToUtf8(c.a) << " / " << win::Utf16ToUtf8(c.b);
    }
}

TEST_F(FileSystemTest, PathsOutsideTheMappedRootsAreRefused) {
    // Each entry is refused for its own reason: a drive that is not mapped, a share, a device
    // path, a climb above the root, a character no name may hold, an empty path, or a drive that
    // is not a letter. In C:\Lumora\..\..\x the first ".." reaches the root and the second would
    // leave it; the relative ..\..\x does the same from the module folder.
    for (const char16_t* path : {u"D:\\x.ini", u"\\\\server\\share\\x.ini", u"\\\\?\\C:\\x.ini", u"C:\\..\\etc\\passwd",
                                 u"C:\\Lumora\\..\\..\\x", u"..\\..\\x", u"C:\\a:stream", u"C:\\a?b", u"", u"1:\\x"}) {
        EXPECT_FALSE(ToHostPath(path).has_value())
            << std::string(path, path + std::char_traits<char16_t>::length(path));
    }
    // Reading and writing walk the path themselves and do not use the string from ToHostPath, so
    // its refusals prove nothing for them and they are tried separately.
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(ReadFileBytes(u"C:\\..\\outside", bytes));
    EXPECT_FALSE(WriteFileBytes(u"C:\\..\\outside", "x", 1));
}

// Symbolic links below a mapped root: one to a folder and one to a file outside the drive, and
// one that stays inside it. Every operation through any of them fails, and outside nothing moves.
TEST_F(FileSystemTest, SymbolicLinksBelowTheRootAreRefused) {
    std::string outside = (std::filesystem::temp_directory_path() / "idento-outside-XXXXXX").string();
    ASSERT_NE(::mkdtemp(outside.data()), nullptr);
    // Declared only after mkdtemp has succeeded, so it holds the real folder name. Its destructor
    // also runs when an ASSERT returns from the test early.
    struct Cleanup {
        std::string folder;
        ~Cleanup() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } cleanup{outside};
    // The stream is a temporary that closes at the end of the statement, so the contents are in
    // the file before the next step looks at it.
    std::ofstream(outside + "/secret.txt", std::ios::binary) << "secret";
    drive.PutFile("Lumora/Data/one.txt", "1");
    drive.PutFile("Lumora/mine.txt", "mine");
    std::filesystem::create_directory_symlink(outside, drive.Host("Lumora/link"));
    std::filesystem::create_symlink(outside + "/secret.txt", drive.Host("Lumora/secret.lnk"));
    // Refused too although it stays inside: checking each link's target would cost a realpath on
    // every look-up, and the hall's own folders never hold links.
    std::filesystem::create_directory_symlink(drive.Host("Lumora/Data"), drive.Host("Lumora/inner"));
    // Throws away lines written so far, so the first case below cannot pass on a line it did not
    // cause.
    TakeDebugOutput();

    std::vector<uint8_t> bytes;
    FileChangeWatch watch;
    std::vector<FolderEntry> entries;
    // Each attempt answers true when the operation got through, so one check serves them all; the
    // attributes case compares with the invalid value to fit this. The lambdas hold references to
    // bytes, watch and entries, which therefore have to be declared above the table.
    struct Case {
        const char* what;
        std::function<bool()> attempt;
    } cases[] = {
        {"read through folder link", [&] { return ReadFileBytes(u"C:\\Lumora\\link\\secret.txt", bytes); }},
        {"read, other case", [&] { return ReadFileBytes(u"c:\\lumora\\LINK\\Secret.TXT", bytes); }},
        {"read file link", [&] { return ReadFileBytes(u"C:\\Lumora\\secret.lnk", bytes); }},
        {"read, relative", [&] { return ReadFileBytes(u"link\\secret.txt", bytes); }},
        {"read inner link", [&] { return ReadFileBytes(u"C:\\Lumora\\inner\\one.txt", bytes); }},
        {"watch", [&] { return watch.Open(u"C:\\Lumora\\link\\secret.txt"); }},
        {"host path", [&] { return ToHostPath(u"C:\\Lumora\\link\\secret.txt").has_value(); }},
        {"attributes", [&] { return GetFileAttributesW(u"C:\\Lumora\\secret.lnk") != INVALID_FILE_ATTRIBUTES; }},
        {"exists", [&] { return FileExists(u"C:\\Lumora\\link\\secret.txt"); }},
        {"list", [&] { return ListFolder(u"C:\\Lumora\\link", entries); }},
        {"write over outside file", [&] { return WriteFileBytes(u"C:\\Lumora\\link\\secret.txt", "x", 1); }},
        {"write new outside file", [&] { return WriteFileBytes(u"C:\\Lumora\\link\\new.txt", "x", 1); }},
        {"write file link", [&] { return WriteFileBytes(u"C:\\Lumora\\secret.lnk", "x", 1); }},
        {"create new outside", [&] { return CreateNewFileBytes(u"C:\\Lumora\\link\\new.txt", "x", 1); }},
        {"rename out of outside", [&] { return MoveFileW(u"C:\\Lumora\\link\\secret.txt", u"C:\\Lumora\\got.txt"); }},
        {"rename into outside", [&] { return MoveFileW(u"C:\\Lumora\\mine.txt", u"C:\\Lumora\\link\\mine.txt"); }},
        {"rename file link", [&] { return MoveFileW(u"C:\\Lumora\\secret.lnk", u"C:\\Lumora\\got.txt"); }},
        {"delete outside file", [&] { return DeleteFileW(u"C:\\Lumora\\link\\secret.txt"); }},
        {"delete file link", [&] { return DeleteFileW(u"C:\\Lumora\\secret.lnk"); }},
        {"make folder outside", [&] { return CreateDirectoryW(u"C:\\Lumora\\link\\sub"); }},
        {"remove folder link", [&] { return RemoveDirectoryW(u"C:\\Lumora\\inner"); }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.attempt()) << c.what;
        // Taking the output also empties it, so a line found here belongs to this case alone.
        EXPECT_FALSE(TakeDebugOutput().empty()) << c.what << ": no line for the refusal";
    }
    // The buffer is shared by all the read cases, so it being empty shows that none of them left
    // part of a file in it.
    EXPECT_TRUE(bytes.empty());

    std::vector<std::string> outsideNames;
    for (const auto& e : std::filesystem::directory_iterator(outside))
        outsideNames.push_back(e.path().filename().string());
    // The exact list covers several cases at once: a write, create, move or new folder that got
    // through would show as new.txt, mine.txt or sub, and a delete or a move out would take
    // secret.txt away.
    EXPECT_EQ(outsideNames, std::vector<std::string>{"secret.txt"});
    std::ifstream in(outside + "/secret.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "secret");
    EXPECT_EQ(drive.FileBytes("Lumora/mine.txt"), "mine");
    // Removing, renaming or replacing a link acts on the link and leaves its target alone, so the
    // outside folder would not show it; the link itself has to be checked too.
    EXPECT_TRUE(std::filesystem::is_symlink(drive.Host("Lumora/secret.lnk")));

    // The folder holding the links still works, and lists none of them.
    ASSERT_TRUE(ListFolder(u"C:\\Lumora", entries));
    std::vector<std::u16string> names;
    for (const auto& e : entries) names.push_back(e.name);
    // ListFolder sorts its names, so they compare directly. The three links, link, secret.lnk and
    // inner, are left out without making the listing fail.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Data", u"mine.txt"}));
    EXPECT_TRUE(ReadFileBytes(u"C:\\Lumora\\data\\ONE.txt", bytes));
}

TEST_F(FileSystemTest, WriteReplacesWholeFileAndFailuresKeepTheOldOne) {
    drive.PutFile("Lumora/a.ini", "old contents");
    ASSERT_TRUE(WriteFileBytes(u"C:\\Lumora\\A.INI", "new", 3));
    EXPECT_EQ(drive.FileBytes("Lumora/a.ini"), "new");  // written through the existing name

    // ShortWrite comes first because its round lists the folder and expects a.ini alone; the
    // BeforeRename round checks only that the old contents survive, so anything it leaves behind
    // cannot disturb that listing.
    for (WriteFault fault : {WriteFault::ShortWrite, WriteFault::BeforeRename}) {
        InjectWriteFault(fault);
        EXPECT_FALSE(WriteFileBytes(u"C:\\Lumora\\a.ini", "replacement", 11));
        EXPECT_EQ(drive.FileBytes("Lumora/a.ini"), "new");
        if (fault == WriteFault::ShortWrite) {
            EXPECT_EQ(drive.Names("Lumora"), std::vector<std::string>{"a.ini"});  // nothing left behind
        }
    }
    // A fault may wait for writes that still succeed, as a disk that fills part-way.
    InjectWriteFault(WriteFault::ShortWrite, 1);
    // With a count of 1 this write passes and the next one meets the fault, which is why b.ini
    // must still hold "first" afterwards.
    EXPECT_TRUE(WriteFileBytes(u"C:\\Lumora\\b.ini", "first", 5));
    EXPECT_FALSE(WriteFileBytes(u"C:\\Lumora\\b.ini", "second", 6));
    EXPECT_EQ(drive.FileBytes("Lumora/b.ini"), "first");
    EXPECT_TRUE(DeleteFileW(u"C:\\Lumora\\b.ini"));
    // The fault is used up by one write; the replacement keeps the file's permissions.
    namespace fs = std::filesystem;
    // The write puts a new file under the old name, so the mode would be the temporary's own
    // unless it is carried over. The mode is set here to a known value to be compared after the
    // write.
    fs::permissions(drive.Host("Lumora/a.ini"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(WriteFileBytes(u"C:\\Lumora\\a.ini", "after", 5));
    EXPECT_EQ(drive.FileBytes("Lumora/a.ini"), "after");
    EXPECT_EQ(fs::status(drive.Host("Lumora/a.ini")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // A read-only file is not replaced.
    std::filesystem::permissions(drive.Host("Lumora/a.ini"), std::filesystem::perms::owner_read);
    // A POSIX rename asks for rights on the folder and not on the file it replaces, so this
    // refusal has to come from the layer's own check of the target.
    EXPECT_FALSE(WriteFileBytes(u"C:\\Lumora\\a.ini", "x", 1));
    EXPECT_EQ(drive.FileBytes("Lumora/a.ini"), "after");
    // A folder that does not exist is not made by a file write.
    EXPECT_FALSE(WriteFileBytes(u"C:\\Lumora\\Missing\\a.ini", "x", 1));
}

TEST_F(FileSystemTest, AFailedReadOrWriteSaysWhy) {
    namespace fs = std::filesystem;
    drive.PutFile("Lumora/file.ini", "kept");
    drive.PutFile("Lumora/locked.ini", "kept");
    fs::permissions(drive.Host("Lumora/locked.ini"), fs::perms::owner_read);
    fs::create_symlink(drive.Host("Lumora/file.ini"), drive.Host("Lumora/link.ini"));
    drive.CreateFolder("Lumora/folder.ini");
    // Opening a pipe for reading normally waits until a writer appears, so a reader that opened it
    // in the plain way would hang here instead of failing.
    ASSERT_EQ(::mkfifo(drive.Host("Lumora/pipe.ini").c_str(), 0644), 0);
    // Reads run with a limit of 3 bytes, so the 4-byte files give TooLarge; locked.ini does too,
    // since being read-only does not stop a read. In the write column None means that the write
    // succeeds: none.ini is created, while No\none.ini fails because its folder is missing.
    struct Case {
        const char16_t* path;
        FileFailureKind read, write;
        std::u16string readText;
    } const cases[] = {
        {u"C:\\Lumora\\file.ini", FileFailureKind::TooLarge, FileFailureKind::None, u"too large (4 bytes)"},
        {u"C:\\Lumora\\locked.ini", FileFailureKind::TooLarge, FileFailureKind::ReadOnly, u"too large (4 bytes)"},
        {u"C:\\Lumora\\none.ini", FileFailureKind::Missing, FileFailureKind::None, u"is missing"},
        {u"C:\\Lumora\\No\\none.ini", FileFailureKind::Missing, FileFailureKind::Missing, u"is missing"},
        {u"C:\\Lumora\\link.ini", FileFailureKind::SymbolicLink, FileFailureKind::SymbolicLink,
         u"refused: a symbolic link"},
        {u"C:\\Lumora\\folder.ini", FileFailureKind::Folder, FileFailureKind::Folder, u"refused: a folder, not a file"},
        {u"C:\\Lumora\\pipe.ini", FileFailureKind::NotAFile, FileFailureKind::None, u"refused: not a regular file"},
        {u"Q:\\file.ini", FileFailureKind::BadPath, FileFailureKind::BadPath, u"refused: not a path of a mapped drive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.path));
        std::vector<uint8_t> bytes;
        FileFailure why;
        why.kind = FileFailureKind::System;  // every call sets it anew
        EXPECT_NE(ReadFileBytesLimited(c.path, bytes, 3, nullptr, &why), ReadResult::Ok);
        EXPECT_EQ(why.kind, c.read);
        EXPECT_EQ(DescribeFileFailure(why), c.readText);
        // Leaving the round here means that the write column of the pipe's row is never compared.
        if (c.path == std::u16string(u"C:\\Lumora\\pipe.ini")) continue;  // a write would replace it
        const bool written = WriteFileBytes(c.path, "new!", 4, &why);
        EXPECT_EQ(written, c.write == FileFailureKind::None);
        EXPECT_EQ(why.kind, c.write);
    }
    EXPECT_EQ(drive.FileBytes("Lumora/locked.ini"), "kept");
    EXPECT_EQ(drive.FileBytes("Lumora/file.ini"), "new!");  // written through its own name, not the link
    EXPECT_TRUE(fs::is_symlink(drive.Host("Lumora/link.ini")));

    // The system's own refusals carry its code.
    FileFailure why;
    InjectWriteFault(WriteFault::ShortWrite);
    EXPECT_FALSE(WriteFileBytes(u"C:\\Lumora\\file.ini", "x", 1, &why));
    EXPECT_EQ(why.kind, FileFailureKind::System);
    // The injected short write reports itself as a full disk, whose errno is 28 on Linux.
    EXPECT_EQ(why.systemError, ENOSPC);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the wording inside the brackets is left open.
    EXPECT_EQ(DescribeFileFailure(why).rfind(u"failed: system error 28 (", 0), 0u);
}

// Another process swaps a folder below the root with a link to a folder outside, over and over,
// while paths through that folder are read, written, created, listed and watched: whichever of the
// two the walk meets, nothing outside is read or written.
TEST_F(FileSystemTest, FolderSwappedForALinkWhileInUseIsNeverFollowed) {
    OutsideFolder outside;
    ASSERT_FALSE(outside.path.empty());
    std::ofstream(outside.path + "/secret.txt", std::ios::binary) << "secret";
    std::ofstream(outside.path + "/marker.txt", std::ios::binary) << "m";
    drive.PutFile("Lumora/swap/secret.txt", "inside");
    std::filesystem::create_directory_symlink(outside.path, drive.Host("Lumora/swaplink"));
    const std::string folder = drive.Host("Lumora/swap");
    const std::string link = drive.Host("Lumora/swaplink");

    // Both values are shared between the test and the swapping thread, hence atomic: stop ends the
    // loop early, and swaps tells whether any exchange happened at all.
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        for (int i = 0; i < 200000 && !stop; ++i) {
            // RENAME_EXCHANGE swaps the two names in one step, so the path is at every moment
            // either the folder or the link and never missing. A file system without it fails on
            // the first call, the thread returns, and swaps stays 0.
            if (::renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE) != 0) return;
            ++swaps;
        }
    });
    int leaks = 0;
    for (int i = 0; i < 300; ++i) {
        std::vector<uint8_t> bytes;
        if (ReadFileBytes(u"C:\\Lumora\\swap\\secret.txt", bytes) && bytes.size() != 6) ++leaks;  // "secret"
        FileChangeWatch watch;
        if (watch.Open(u"C:\\Lumora\\swap\\secret.txt") && watch.ReadAll(bytes, 64) && bytes.size() != 6) ++leaks;
        std::vector<FolderEntry> entries;
        if (ListFolder(u"C:\\Lumora\\swap", entries)) {
            // marker.txt was put only in the outside folder, so meeting that name means the
            // listing went through the link; the comparison adds 1 for each such entry.
            for (const auto& e : entries) leaks += e.name == u"marker.txt";
        }
        // Every tenth round also writes, 30 times in all. The results are ignored because a
        // refusal is right when the link is in place and a success when the folder is. The round
        // number gives each created file a new name, so an earlier one does not stop it.
        if (i % 10 == 0) {
            (void)WriteFileBytes(u"C:\\Lumora\\swap\\written.txt", "w", 1);
            (void)CreateNewFileBytes(u"C:\\Lumora\\swap\\new" + Wide(std::to_string(i)) + u".txt", "n", 1);
        }
    }
    // The thread must be joined before anything can leave the test, because destroying a thread
    // that is still joinable ends the program. For that reason the loop above holds no ASSERT.
    stop = true;
    swapper.join();
    if (swaps == 0) GTEST_SKIP() << "this file system cannot exchange names";
    EXPECT_EQ(leaks, 0);
    // A written.txt or a numbered file in this list would mean that a write or a creation had
    // followed the link.
    EXPECT_EQ(outside.Names(), (std::vector<std::string>{"marker.txt", "secret.txt"}));
    std::ifstream in(outside.path + "/secret.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "secret");
}

// Writers killed at any point of a creation: a file that has its name holds the whole mark, so
// it is never taken for an existing file without one.
TEST_F(FileSystemTest, CreationKilledAtAnyPointLeavesNoEmptyFile) {
    const std::string kMark = "\xEF\xBB\xBF";
    ASSERT_TRUE(CreateDirectoryW(u"C:\\Lumora\\Kill"));
    for (int round = 0; round < 100; ++round) {
        // The child sends one byte through this pipe after each creation attempt, which lets the
        // parent time the kill by work done and not by the clock.
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            // The loop has no end on purpose: the child must never return into the test framework,
            // where it would carry on as a second test run. Only the kill stops it.
            for (int i = 0;; ++i) {
                // The round number keeps the children's names apart, for example 7-0.ini, so a
                // creation is not refused because an earlier child already made that file.
                const std::string name = std::to_string(round) + "-" + std::to_string(i) + ".ini";
                (void)CreateNewFileBytes(u"C:\\Lumora\\Kill\\" + Wide(name), kMark.data(), kMark.size());
                (void)!::write(done[1], "x", 1);
            }
        }
        ::close(done[1]);
        // Killed after a varying number of whole creations, somewhere inside the next one.
        char c;
        // Round 7 waits for 7 % 4 = 3 bytes, round 8 for none, so the kill lands at different
        // depths. The parent has closed its own write end, so if the child dies early the read
        // answers 0 and the loop ends instead of waiting for ever.
        for (int k = 0; k < round % 4 && ::read(done[0], &c, 1) == 1; ++k) {}
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(done[0]);
    }
    int created = 0;
    for (const std::string& name : drive.Names("Lumora/Kill")) {
        // A kill before the file gets its name may leave a temporary, possibly torn, which is
        // allowed; only files with their final name must be whole.
        if (name.find(".~tmp") != std::string::npos) continue;
        ++created;
        EXPECT_EQ(drive.FileBytes("Lumora/Kill/" + name), kMark) << name;
    }
    // Without this the test would pass when no child got as far as creating a file.
    EXPECT_GT(created, 0);
    std::vector<FolderEntry> entries;
    ASSERT_TRUE(ListFolder(u"C:\\Lumora\\Kill", entries));
    EXPECT_EQ(entries.size(), static_cast<size_t>(created));  // the killed writers' temporaries are not listed
}

// Temporaries of writers that no longer run go at the next successful write of their target;
// those of running processes (this one included) and of other targets stay.
TEST_F(FileSystemTest, StaleTemporariesGoAtTheNextWriteAndLiveOnesStay) {
    // Yields a process id that belongs to no running process. The child leaves through _exit so
    // that it does not flush the parent's copied buffers or run its exit handlers.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    // A finished child keeps its process id until it is waited for, so this wait is what makes the
    // id count as gone.
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone);
    const std::string self = std::to_string(::getpid());
    const std::string parent = std::to_string(::getppid());
    // The number after .~tmp is the writer's process id. The dead writer's two files for a.ini and
    // its one for c.ini must go; those of this process and its parent, the one whose id is not a
    // number, and the one for the unwritten b.ini must stay. The spelled-out std::string gives the
    // list a single element type, which the loop needs.
    for (const std::string& name : {"a.ini.~tmp" + dead + "-1", "a.ini.~tmp" + dead + "-7", "a.ini.~tmp" + self + "-1",
                                    "a.ini.~tmp" + parent + "-2", std::string("a.ini.~tmpx-1"),
                                    "b.ini.~tmp" + dead + "-1", "c.ini.~tmp" + dead + "-3"}) {
        drive.PutFile("Lumora/" + name, "torn");
    }
    drive.PutFile("Lumora/a.ini", "old");
    // The path says A.INI while the temporaries carry the name a.ini, so the clean-up has to go by
    // the name found on disk.
    ASSERT_TRUE(WriteFileBytes(u"C:\\Lumora\\A.INI", "new", 3));
    ASSERT_TRUE(CreateNewFileBytes(u"C:\\Lumora\\c.ini", "c", 1));
    std::vector<std::string> names = drive.Names("Lumora");
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"a.ini",         "a.ini.~tmp" + self + "-1", "a.ini.~tmp" + parent + "-2",
                                         "a.ini.~tmpx-1", "b.ini.~tmp" + dead + "-1", "c.ini"};
    // The order depends on the digits of the two process ids, so the expected list is sorted in
    // the same way as the real one.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(drive.FileBytes("Lumora/a.ini"), "new");
}

// Both would become U+FFFD on this machine, so two names would share one file.
TEST_F(FileSystemTest, NamesWithUnpairedSurrogatesAreRefused) {
    const std::u16string high(1, char16_t{0xD800});
    const std::u16string low(1, char16_t{0xDC00});
    TakeDebugOutput();
    // Covers a lone high and a lone low surrogate before other text, a high one at the very end
    // with nothing after it, and the two halves in the wrong order, which do not form a pair.
    for (const std::u16string& name : {u"a" + high + u".txt", u"a" + low + u".txt", u"a" + high, low + high + u"x"}) {
        const std::u16string path = u"C:\\Lumora\\" + name;
        EXPECT_FALSE(WriteFileBytes(path, "x", 1));
        EXPECT_FALSE(CreateNewFileBytes(path, "x", 1));
        EXPECT_FALSE(ToHostPath(path).has_value());
        // Here the bad name is a folder on the way and not the last part, so the check has to
        // cover every part of the path.
        EXPECT_FALSE(CreateDirectoryW((path + u"\\sub").c_str()));
        // The four calls above write one line each, so a silent refusal or a doubled line would
        // change the count.
        EXPECT_EQ(TakeDebugOutput().size(), 4u);
    }
    EXPECT_TRUE(drive.Names("Lumora").empty());
    // A proper pair is a name like any other.
    const std::u16string pair = u"C:\\Lumora\\" + high + low + u".txt";
    ASSERT_TRUE(WriteFileBytes(pair, "p", 1));
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(pair, bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>{'p'});
}

TEST_F(FileSystemTest, CreateNewFileNeverReplaces) {
    EXPECT_TRUE(CreateNewFileBytes(u"C:\\Lumora\\n.ini", "\xEF\xBB\xBF", 3));
    // The name differs only in case, which the host would accept as a second file, so the
    // existence check has to ignore case as well.
    EXPECT_FALSE(CreateNewFileBytes(u"C:\\Lumora\\N.INI", "other", 5));
    EXPECT_EQ(drive.FileBytes("Lumora/n.ini"), "\xEF\xBB\xBF");
}

TEST_F(FileSystemTest, FolderAndFileOperations) {
    EXPECT_TRUE(CreateDirectoryW(u"C:\\Lumora\\Data"));
    EXPECT_FALSE(CreateDirectoryW(u"C:\\lumora\\data"));  // exists already
    EXPECT_FALSE(CreateDirectoryW(u"C:\\Lumora\\A\\B"));  // parent missing
    EXPECT_EQ(GetFileAttributesW(u"C:\\LUMORA\\DATA"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW(u"C:\\Lumora\\none"), INVALID_FILE_ATTRIBUTES);

    drive.PutFile("Lumora/Data/one.txt", "1");
    drive.PutFile("Lumora/Data/two.txt", "22");
    EXPECT_EQ(GetFileAttributesW(u"C:\\Lumora\\Data\\ONE.txt"), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_TRUE(MoveFileW(u"C:\\Lumora\\Data\\one.txt", u"C:\\Lumora\\Data\\three.txt"));
    // A plain POSIX rename would replace three.txt without a word, so the layer has to prevent
    // that itself.
    EXPECT_FALSE(MoveFileW(u"C:\\Lumora\\Data\\two.txt", u"C:\\Lumora\\Data\\three.txt"));  // never replaces
    // Replacing asked for: a file over a file, never a folder, nor over a folder or a read-only file.
    drive.PutFile("Lumora/Data/four.txt", "4444");
    drive.CreateFolder("Lumora/Data/Sub");
    EXPECT_FALSE(MoveFileExW(u"C:\\Lumora\\Data\\four.txt", u"C:\\Lumora\\Data\\Sub", MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(MoveFileExW(u"C:\\Lumora\\Data\\Sub", u"C:\\Lumora\\Data\\four.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(MoveFileExW(u"C:\\Lumora\\Data\\four.txt", u"C:\\Lumora\\Data\\three.txt", 0));
    std::filesystem::permissions(drive.Host("Lumora/Data/three.txt"), std::filesystem::perms::owner_read);
    EXPECT_FALSE(MoveFileExW(u"C:\\Lumora\\Data\\four.txt", u"C:\\Lumora\\Data\\three.txt", MOVEFILE_REPLACE_EXISTING));
    // Gives the write permission back, so the next call differs from the refused one only in the
    // target's letter case and shows that the read-only state was the obstacle.
    std::filesystem::permissions(drive.Host("Lumora/Data/three.txt"), std::filesystem::perms::owner_all);
    EXPECT_TRUE(MoveFileExW(u"C:\\Lumora\\Data\\four.txt", u"C:\\Lumora\\Data\\THREE.txt", MOVEFILE_REPLACE_EXISTING));
    // Read under the old spelling on the host: the file keeps the name three.txt although the move
    // asked for THREE.txt.
    EXPECT_EQ(drive.FileBytes("Lumora/Data/three.txt"), "4444");
    EXPECT_TRUE(RemoveDirectoryW(u"C:\\Lumora\\Data\\Sub"));
    std::vector<FolderEntry> entries;
    ASSERT_TRUE(ListFolder(u"c:\\lumora\\data", entries));
    // An ASSERT, because the lines below index into the list. Sorted order puts three.txt before
    // two.txt, so entry 1 is the 2-byte file.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, u"three.txt");
    EXPECT_EQ(entries[1].size, 2u);

    EXPECT_FALSE(DeleteFileW(u"C:\\Lumora\\Data"));  // not a file
    // The folder has to be emptied first, as removing a folder works only when nothing is left in
    // it.
    EXPECT_TRUE(DeleteFileW(u"C:\\Lumora\\Data\\TWO.TXT"));
    EXPECT_TRUE(DeleteFileW(u"C:\\Lumora\\Data\\three.txt"));
    EXPECT_TRUE(RemoveDirectoryW(u"C:\\Lumora\\Data"));
    EXPECT_FALSE(DirectoryExists(u"C:\\Lumora\\Data"));
}

TEST_F(FileSystemTest, ModuleFileNameIsTheHallProgramInItsFolder) {
    char16_t buffer[MAX_PATH];
    // The folder with its backslash is 10 characters and the program name another 10; the closing
    // zero is not counted.
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, MAX_PATH), 20u);
    EXPECT_EQ(std::u16string(buffer), u"C:\\Lumora\\Lumora.exe");
    // A size of 4 leaves room for 3 characters and the closing zero, so the buffer holds just the
    // drive and its backslash.
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 4), 3u);  // cut like Windows
    EXPECT_EQ(std::u16string(buffer), u"C:\\");

    const uint32_t before = GetFileLayerGeneration();
    SetModuleFolder(u"C:\\Games\\Hall");
    // Only a change is asked for, not a step of one, since callers merely compare the number with
    // the one they kept.
    EXPECT_NE(GetFileLayerGeneration(), before);
    // The folder was given without a trailing backslash and comes back with one, so callers can
    // append a file name directly.
    EXPECT_EQ(GetModuleFolder(), u"C:\\Games\\Hall\\");
}

}  // namespace
}  // namespace win
