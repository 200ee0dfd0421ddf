/*
 * Feeds packages built in memory by PackageWriter to the reader and unpacker and compares the
 * target folder before and after. The name table checks NormalizeEntryName alone. The UnpackTest
 * cases send whole packages through UnpackPackage to the drive of the fixture, where "Res/vipicon"
 * and "C:\Res\vipicon" are the same folder, or through ReadPackage when no write is wanted.
 * Several tests pin the wording of a refusal, so a changed reason in the unpacker has to be
 * matched here.
 */
#include "platform/dldecomp/PackageUnpacker.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dldecomp/testing/PackageWriter.h"
#include "platform/kernel32/CodePage.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace dldecomp {
namespace {

// Only a view of s: the pointer goes bad when the string is changed or destroyed, so the tests
// keep each package in a named string while it is read.
const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }
std::string Narrow(const std::u16string& text) { return win::Utf16ToUtf8(text); }

TEST(NormalizeEntryName, KeepsRelativeNamesAndRefusesEscapes) {
    struct Case {
        std::u16string name;
        bool ok;
        std::u16string out;
    };
    // Both separators come out as '\', and empty or "." parts are dropped: "./a1//b.png" has the
    // parts ".", "a1", "" and "b.png" and gives "a1\b.png". A name with no part left, such as ".",
    // is refused. "a1/.." is refused although it would not leave the target, and "COM10.png"
    // passes since COM10 is no reserved device name.
    const Case cases[] = {
        {u"a1/ExpandVip.png", true, u"a1\\ExpandVip.png"},
        {u"a1\\ExpandVip_gray.png", true, u"a1\\ExpandVip_gray.png"},
        {u"./a1//b.png", true, u"a1\\b.png"},
        {u"a1/", true, u"a1"},
        {u"/etc/passwd", false, u""},
        {u"\\Windows\\x", false, u""},
        {u"C:evil.png", false, u""},
        {u"c:/evil.png", false, u""},
        {u"../evil.png", false, u""},
        {u"a1/../../evil.png", false, u""},
        {u"a1/..", false, u""},
        {u"a1/b:stream", false, u""},
        {u"a1/\x01.png", false, u""},
        {u"", false, u""},
        {u".", false, u""},
        // Names Windows keeps for devices or changes, in any part.
        {u"CON.txt", false, u""},
        {u"a1/nul", false, u""},
        {u"COM1", false, u""},
        {u"LPT9.x", false, u""},
        {u"a1./b.png", false, u""},
        {u"a1/b.png ", false, u""},
        {u"a1/b?.png", false, u""},
        {u"a1/COM10.png", true, u"a1\\COM10.png"},
    };
    for (const Case& c : cases) {
        std::u16string out;
        EXPECT_EQ(NormalizeEntryName(c.name, out), c.ok) << std::string(c.name.begin(), c.name.end());
        // What a refusal leaves in out is not pinned down.
        if (c.ok) {
            EXPECT_EQ(out, c.out);
        }
    }
}

class UnpackTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test shares this object with another.
    win::ScopedTempDrive drive;
};

TEST_F(UnpackTest, WritesFilesAndFoldersUnderTheTarget) {
    const std::string package =
        PackageWriter().Folder("a1").File("a1/ExpandVip.png", "normal").File("a1/ExpandVip_gray.png", "gray").Finish();
    // An empty package means the writer failed; stopping here keeps that apart from a failure of
    // the unpacker.
    ASSERT_FALSE(package.empty());
    std::u16string error;
    // The target ends in '\' here and has no ending separator in other tests, so both forms must
    // work. Nothing has made Res or vipicon before this call.
    ASSERT_TRUE(UnpackPackage(Bytes(package), package.size(), u"C:\\Res\\vipicon\\", error))
        << std::string(error.begin(), error.end());
    EXPECT_EQ(drive.FileBytes("Res/vipicon/a1/ExpandVip.png"), "normal");
    EXPECT_EQ(drive.FileBytes("Res/vipicon/a1/ExpandVip_gray.png"), "gray");
}

// (The 7z format has no hard links: the writer stores one as an empty plain file.)
TEST_F(UnpackTest, HostilePackagesLeaveTheTargetAsItWas) {
    struct Case {
        const char* what;
        PackageWriter package;
        std::u16string error;  // the start of the reason
    };
    // Many cases put a valid "a1/ok.png" first: an unpacker that wrote entries as it read them
    // would replace the old file before it met the bad one. A refused name is quoted as the
    // package spells it ("nul/ok.png"), a clash in its normalized form: "A1/OK.png/sub" needs
    // "A1\OK.png" as a folder, which is already a file when letter case is ignored.
    Case cases[] = {
        {"absolute name", PackageWriter().File("a1/ok.png", "x").File("/tmp/idento-evil.png", "evil"),
         u"refused name \"/tmp/idento-evil.png\""},
        {"parent part", PackageWriter().File("a1/ok.png", "x").File("../evil.png", "evil"), u"refused name"},
        {"deep parent part", PackageWriter().File("a1/ok.png", "x").File("a1/../../evil.png", "evil"), u"refused name"},
        {"drive name", PackageWriter().File("a1/ok.png", "x").File("C:/evil.png", "evil"), u"refused name"},
        {"symbolic link", PackageWriter().File("a1/ok.png", "x").Symlink("a1/link.png", "/etc/passwd"),
         u"link entry \"a1/link.png\""},
        {"a file, then a folder of its name", PackageWriter().File("x1", "x").File("x1/y", "y"),
         u"name of a file and a folder \"x1\""},
        {"a folder's file, then a file of its name", PackageWriter().File("x1/y", "y").File("X1", "x"),
         u"name of a file and a folder \"X1\""},
        {"a folder below a file", PackageWriter().File("a1/ok.png", "x").Folder("A1/OK.png/sub"),
         u"name of a file and a folder \"A1\\OK.png\""},
        {"a name twice, letter case aside", PackageWriter().File("a1/ok.png", "x").File("A1/Ok.PNG", "y"),
         u"name given twice \"A1\\Ok.PNG\""},
        {"a device name with an extension", PackageWriter().File("a1/ok.png", "x").File("CON.txt", "c"),
         u"refused name \"CON.txt\""},
        {"a device name as a folder", PackageWriter().File("nul/ok.png", "x"), u"refused name \"nul/ok.png\""},
        {"a numbered device", PackageWriter().File("a1/COM1", "x"), u"refused name"},
        {"a numbered device with two extensions", PackageWriter().File("LPT9.x.png", "x"), u"refused name"},
        {"a trailing dot", PackageWriter().File("a1./ok.png", "x"), u"refused name"},
        {"a trailing blank", PackageWriter().File("a1/ok.png ", "x"), u"refused name"},
    };
    // One file that no package names, and one that the valid entries would overwrite.
    drive.PutFile("Res/vipicon/old/keep.png", "kept");
    drive.PutFile("Res/vipicon/a1/ok.png", "old");
    // Tree gives files with their contents, so one comparison catches an added, missing or changed
    // entry as well as a staging folder left beside the target.
    const std::vector<std::string> before = drive.Tree("Res");
    for (Case& c : cases) {
        const std::string bytes = c.package.Finish();
        ASSERT_FALSE(bytes.empty()) << c.what;
        std::u16string error;
        EXPECT_FALSE(UnpackPackage(Bytes(bytes), bytes.size(), u"C:\\Res\\vipicon", error)) << c.what;
        // Looks at no more than the length of the expected text, so a longer reason still matches
        // and a shorter one does not.
        EXPECT_EQ(error.compare(0, c.error.size(), c.error), 0) << c.what << ": " << Narrow(error);
        EXPECT_EQ(drive.Tree("Res"), before) << c.what;
        EXPECT_FALSE(win::FileExists(u"C:\\Res\\evil.png")) << c.what;
        // "C:/evil.png" would land at the root of the drive, which Tree("Res") does not cover.
        EXPECT_FALSE(win::FileExists(u"C:\\evil.png")) << c.what;
    }
}

TEST_F(UnpackTest, WritesIntoAnExistingTargetKeepingWhatThePackageDoesNotName) {
    drive.PutFile("Res/vipicon/old/keep.png", "kept");
    drive.PutFile("Res/vipicon/a1/ExpandVip.png", "old");
    // "A1/ExpandVip.png" must replace the file in the existing "a1", which keeps its spelling.
    // "b2/c" has no folder entry, so both folders have to be made from the file's name.
    const std::string package = PackageWriter()
                                    .File("A1/ExpandVip.png", "new")
                                    .File("a1/ExpandVip_gray.png", "gray")
                                    .File("b2/c/ExpandVip.png", "b2")
                                    .Finish();
    std::u16string error;
    ASSERT_TRUE(UnpackPackage(Bytes(package), package.size(), u"C:\\Res\\vipicon\\", error)) << Narrow(error);
    EXPECT_EQ(drive.Tree("Res"), (std::vector<std::string>{"vipicon/", "vipicon/a1/", "vipicon/a1/ExpandVip.png: new",
                                                           "vipicon/a1/ExpandVip_gray.png: gray", "vipicon/b2/",
                                                           "vipicon/b2/c/", "vipicon/b2/c/ExpandVip.png: b2",
                                                           "vipicon/old/", "vipicon/old/keep.png: kept"}));
}

// What the target holds as the other kind, or read-only, refuses the package before a write; so
// does a disk that fills part-way, whose staging folder goes again.
TEST_F(UnpackTest, ATargetThatCannotTakeThePackageAndAFullDiskChangeNothing) {
    // One obstacle in each of b2, c3 and d4; a1 has none and serves the full-disk part below.
    drive.PutFile("Res/vipicon/a1/ExpandVip.png", "old");
    drive.PutFile("Res/vipicon/b2", "a file");
    drive.CreateFolder("Res/vipicon/c3/ExpandVip.png");
    drive.PutFile("Res/vipicon/d4/ExpandVip.png", "read-only");
    std::filesystem::permissions(drive.Host("Res/vipicon/d4/ExpandVip.png"), std::filesystem::perms::owner_read);
    const std::vector<std::string> before = drive.Tree("Res");
    struct Case {
        const char* what;
        std::string package;
        std::u16string error;
    } cases[] = {
        {"a file where a folder goes", PackageWriter().File("a1/x.png", "x").File("b2/x.png", "x").Finish(),
         u"a file of the target stands where the folder \"b2\" goes"},
        {"a folder where a file goes", PackageWriter().File("c3/ExpandVip.png", "x").Finish(),
         u"a folder of the target stands where the file \"c3\\ExpandVip.png\" goes"},
        {"a read-only file", PackageWriter().File("d4/ExpandVip.png", "x").Finish(),
         u"the file \"d4\\ExpandVip.png\" of the target is read-only"},
    };
    for (const Case& c : cases) {
        std::u16string error;
        EXPECT_FALSE(UnpackPackage(Bytes(c.package), c.package.size(), u"C:\\Res\\vipicon", error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(drive.Tree("Res"), before) << c.what;
    }

    const std::string three =
        PackageWriter().File("a1/ExpandVip.png", "1").File("a1/two.png", "2").File("e5/three.png", "3").Finish();
    // The first target exists; the second lacks its parent "New" too, so a folder made on the way
    // must be gone again.
    for (const char16_t* target : {u"C:\\Res\\vipicon", u"C:\\Res\\New\\vipicon"}) {
        win::InjectWriteFault(win::WriteFault::ShortWrite, 1);  // the second file finds the disk full
        std::u16string error;
        EXPECT_FALSE(UnpackPackage(Bytes(three), three.size(), target, error));
        // The reason names the place the file was meant for, not its path in the staging folder.
        EXPECT_EQ(error, u"cannot write " + std::u16string(target) + u"\\a1\\two.png");
        EXPECT_EQ(drive.Tree("Res"), before);  // no staging folder, no folder made for the new target
    }
}
TEST_F(UnpackTest, RefusesWhatIsNoPackageOrTooLarge) {
    std::u16string error;
    const std::string junk = "not a package at all";
    EXPECT_FALSE(UnpackPackage(Bytes(junk), junk.size(), u"C:\\Res", error));
    EXPECT_FALSE(UnpackPackage(nullptr, 0, u"C:\\Res", error));
    // 5000 bytes are over the lowered limit of 4096 but far under the default of 4 MiB, so it is
    // the caller's limit that refuses the package.
    const std::string big = PackageWriter().File("a1/big.png", std::string(5000, 'x')).Finish();
    PackageLimits limits;
    limits.maxFileBytes = 4096;
    EXPECT_FALSE(UnpackPackage(Bytes(big), big.size(), u"C:\\Res", error, limits));
    // Back to the defaults, so that the entry count alone, 2 against 1, decides the next refusal.
    limits = PackageLimits();
    limits.maxEntries = 1;
    const std::string two = PackageWriter().File("a.png", "1").File("b.png", "2").Finish();
    EXPECT_FALSE(UnpackPackage(Bytes(two), two.size(), u"C:\\Res", error, limits));
    // Nothing in this test creates C:\Res, so its absence shows that no refused call made its
    // target folder.
    EXPECT_FALSE(win::DirectoryExists(u"C:\\Res"));
}

}  // namespace
}  // namespace dldecomp

namespace dldecomp {
namespace {

TEST_F(UnpackTest, AHeaderClaimingMoreThanThePackageHoldsIsRefusedBeforeReading) {
    std::string package = PackageWriter().File("a.png", "1").Finish();
    ASSERT_GE(package.size(), 32u);
    // Eight bytes of 0x7F make a huge size that stays positive even as a signed 64-bit number, so
    // it has to be refused by comparison with the package size and not by its sign.
    for (int i = 20; i < 28; ++i) package[static_cast<size_t>(i)] = '\x7f';  // next header size
    std::vector<PackageEntry> entries;
    std::u16string error;
    EXPECT_FALSE(ReadPackage(Bytes(package), package.size(), entries, error));
    EXPECT_EQ(error, u"7z header past the end of the package");
    // One byte short of the 32-byte start header, which must be there in full before its fields
    // can be read.
    EXPECT_FALSE(ReadPackage(Bytes(package), 31, entries, error));
}

TEST_F(UnpackTest, TheSampleHallsPackageHoldsBothImagesOfItsItem) {
    // A file that cannot be opened leaves bytes empty, and the ASSERT on ReadPackage then ends the
    // test.
    std::ifstream in(DLDECOMP_SAMPLE_PACKAGE, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<PackageEntry> entries;
    std::u16string error;
    ASSERT_TRUE(ReadPackage(Bytes(bytes), bytes.size(), entries, error));
    // ASSERT and not EXPECT, as the lines below index both entries.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, u"lumora_demo\\ExpandVip.png");
    EXPECT_EQ(entries[1].name, u"lumora_demo\\ExpandVip_gray.png");
    // A PNG file starts with the byte 0x89 and then the letters "PNG", hence the offset of 1.
    EXPECT_EQ(entries[0].bytes.substr(1, 3), "PNG");
}

}  // namespace
}  // namespace dldecomp
