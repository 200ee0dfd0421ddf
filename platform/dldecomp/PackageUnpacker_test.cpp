#include "platform/dldecomp/PackageUnpacker.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dldecomp/testing/PackageWriter.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace dldecomp {
namespace {

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST(NormalizeEntryName, KeepsRelativeNamesAndRefusesEscapes) {
    struct Case {
        std::u16string name;
        bool ok;
        std::u16string out;
    };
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
    };
    for (const Case& c : cases) {
        std::u16string out;
        EXPECT_EQ(NormalizeEntryName(c.name, out), c.ok) << std::string(c.name.begin(), c.name.end());
        if (c.ok) {
            EXPECT_EQ(out, c.out);
        }
    }
}

class UnpackTest : public ::testing::Test {
protected:
    win::ScopedTempDrive drive;
};

TEST_F(UnpackTest, WritesFilesAndFoldersUnderTheTarget) {
    const std::string package =
        PackageWriter().Folder("a1").File("a1/ExpandVip.png", "normal").File("a1/ExpandVip_gray.png", "gray").Finish();
    ASSERT_FALSE(package.empty());
    std::u16string error;
    ASSERT_TRUE(UnpackPackage(Bytes(package), package.size(), u"C:\\Res\\vipicon\\", error))
        << std::string(error.begin(), error.end());
    EXPECT_EQ(drive.FileBytes("Res/vipicon/a1/ExpandVip.png"), "normal");
    EXPECT_EQ(drive.FileBytes("Res/vipicon/a1/ExpandVip_gray.png"), "gray");
}

// (The 7z format has no hard links: the writer stores one as an empty plain file.)
TEST_F(UnpackTest, HostilePackagesWriteNothing) {
    struct Case {
        const char* what;
        PackageWriter package;
    };
    Case cases[] = {
        {"absolute name", PackageWriter().File("a1/ok.png", "x").File("/tmp/idento-evil.png", "evil")},
        {"parent part", PackageWriter().File("a1/ok.png", "x").File("../evil.png", "evil")},
        {"deep parent part", PackageWriter().File("a1/ok.png", "x").File("a1/../../evil.png", "evil")},
        {"drive name", PackageWriter().File("a1/ok.png", "x").File("C:/evil.png", "evil")},
        {"symbolic link", PackageWriter().File("a1/ok.png", "x").Symlink("a1/link.png", "/etc/passwd")},
    };
    for (Case& c : cases) {
        const std::string bytes = c.package.Finish();
        ASSERT_FALSE(bytes.empty()) << c.what;
        std::u16string error;
        EXPECT_FALSE(UnpackPackage(Bytes(bytes), bytes.size(), u"C:\\Res\\vipicon", error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_FALSE(win::FileExists(u"C:\\Res\\vipicon\\a1\\ok.png")) << c.what;
        EXPECT_FALSE(win::FileExists(u"C:\\Res\\evil.png")) << c.what;
        EXPECT_FALSE(win::FileExists(u"C:\\evil.png")) << c.what;
    }
}

TEST_F(UnpackTest, RefusesWhatIsNoPackageOrTooLarge) {
    std::u16string error;
    const std::string junk = "not a package at all";
    EXPECT_FALSE(UnpackPackage(Bytes(junk), junk.size(), u"C:\\Res", error));
    EXPECT_FALSE(UnpackPackage(nullptr, 0, u"C:\\Res", error));
    const std::string big = PackageWriter().File("a1/big.png", std::string(5000, 'x')).Finish();
    PackageLimits limits;
    limits.maxFileBytes = 4096;
    EXPECT_FALSE(UnpackPackage(Bytes(big), big.size(), u"C:\\Res", error, limits));
    limits = PackageLimits();
    limits.maxEntries = 1;
    const std::string two = PackageWriter().File("a.png", "1").File("b.png", "2").Finish();
    EXPECT_FALSE(UnpackPackage(Bytes(two), two.size(), u"C:\\Res", error, limits));
    EXPECT_FALSE(win::DirectoryExists(u"C:\\Res"));
}

}  // namespace
}  // namespace dldecomp

namespace dldecomp {
namespace {

TEST_F(UnpackTest, AHeaderClaimingMoreThanThePackageHoldsIsRefusedBeforeReading) {
    std::string package = PackageWriter().File("a.png", "1").Finish();
    ASSERT_GE(package.size(), 32u);
    for (int i = 20; i < 28; ++i) package[static_cast<size_t>(i)] = '\x7f';  // next header size
    std::vector<PackageEntry> entries;
    std::u16string error;
    EXPECT_FALSE(ReadPackage(Bytes(package), package.size(), entries, error));
    EXPECT_EQ(error, u"7z header past the end of the package");
    EXPECT_FALSE(ReadPackage(Bytes(package), 31, entries, error));
}

TEST_F(UnpackTest, TheSampleHallsPackageHoldsBothImagesOfItsItem) {
    std::ifstream in(DLDECOMP_SAMPLE_PACKAGE, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<PackageEntry> entries;
    std::u16string error;
    ASSERT_TRUE(ReadPackage(Bytes(bytes), bytes.size(), entries, error));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, u"lumora_demo\\ExpandVip.png");
    EXPECT_EQ(entries[1].name, u"lumora_demo\\ExpandVip_gray.png");
    EXPECT_EQ(entries[0].bytes.substr(1, 3), "PNG");
}

}  // namespace
}  // namespace dldecomp
