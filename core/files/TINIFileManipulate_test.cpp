#include "core/files/TINIFileManipulate.h"

#include <gtest/gtest.h>

#include "core/files/HostPath.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/winfile/ProfileString.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace {

using win::Utf16Bytes;

constexpr const char16_t* kFile = u"C:\\Lumora\\Config.ini";

class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        files::ClearTextFileCache();
        win::TakeDebugOutput();
    }
    void TearDown() override { files::ClearTextFileCache(); }

    // The value the reader answers, or "<none>".
    std::u16string Read(const char16_t* section, const char16_t* key, size_t size = 64, const char16_t* path = kFile) {
        std::u16string buffer(size, u'#');
        if (!files::ReadProfileString(path, section, key, buffer.data(), size)) return u"<none>";
        return buffer.c_str();
    }

    win::ScopedTempDrive drive;
};

struct EncodingCase {
    const char* name;
    std::string (*bytes)(std::u16string_view text);
};

std::string AsAnsi(std::u16string_view t) {
    std::string out;
    for (char16_t c : t) {
        if (c == u'\u4E2D') {
            out += "\xD6\xD0";
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}
std::string AsUtf8(std::u16string_view t) {
    std::string out = "\xEF\xBB\xBF";
    for (char16_t c : t) {
        if (c == u'\u4E2D') {
            out += "\xE4\xB8\xAD";
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}
std::string AsUtf16(std::u16string_view t) { return "\xFF\xFE" + Utf16Bytes(t); }

const EncodingCase kEncodings[] = {{"ansi 936", AsAnsi}, {"utf8", AsUtf8}, {"utf16", AsUtf16}};

TEST_F(IniTest, ReaderFindsSectionAndKeyAtLineStartsInEveryEncoding) {
    const std::u16string text =
        u"[Other]\r\n"
        u"Key=from other section\r\n"
        u"  [FaceInfo]  \r\n"
        u"Keyboard=longer key\r\n"
        u"xKey=not at line start\r\n"
        u";Key=behind a semicolon\r\n"
        u"   Key  =  \u4E2D value ; no comment  \t\r\n"
        u"Quoted=\"as is\"\r\n"
        u"[Next]\n"
        u"Later=1";
    for (const auto& e : kEncodings) {
        SCOPED_TRACE(e.name);
        files::ClearTextFileCache();
        drive.PutFile("Lumora/Config.ini", e.bytes(text));
        EXPECT_EQ(Read(u"faceinfo", u"KEY"), u"\u4E2D value ; no comment");
        EXPECT_EQ(Read(u"FaceInfo", u"Quoted"), u"\"as is\"");
        EXPECT_EQ(Read(u"FaceInfo", u"Later"), u"<none>");  // the section ends at the next header
        EXPECT_EQ(Read(u"Next", u"Later"), u"1");
        EXPECT_EQ(Read(u"Missing", u"Key"), u"<none>");
        EXPECT_EQ(Read(u"FaceInfo", u"Keyb"), u"<none>");
    }
}

TEST_F(IniTest, EmptyOrTooLongValuesAreSkippedForALaterLine) {
    const std::string longValue(100000, 'v');
    drive.PutFile("Lumora/Config.ini", "[S]\r\nk=\r\nk=" + longValue + "\r\nk=short\r\n[T]\r\nk=other\r\n");
    EXPECT_EQ(Read(u"S", u"k", 6), u"short");
    EXPECT_EQ(Read(u"S", u"k", 5), u"<none>");  // "short" needs 6 with its terminator
    EXPECT_EQ(Read(u"S", u"k", 100001), std::u16string(100000, u'v'));
    // A header cannot be matched inside a line either.
    drive.PutFile("Lumora/Config.ini", "x[S]\r\nk=1\r\n");
    files::ClearTextFileCache();
    EXPECT_EQ(Read(u"S", u"k"), u"<none>");
}

TEST_F(IniTest, NullArgumentsAndBadFilesAnswerZeroWithoutCrashing) {
    drive.PutFile("Lumora/Config.ini", "[S]\r\nk=v\r\n");
    char16_t buffer[8];
    EXPECT_EQ(files::ReadProfileString(nullptr, u"S", u"k", buffer, 8), 0);
    EXPECT_EQ(files::ReadProfileString(kFile, nullptr, u"k", buffer, 8), 0);
    EXPECT_EQ(files::ReadProfileString(kFile, u"S", nullptr, buffer, 8), 0);
    EXPECT_EQ(files::ReadProfileString(kFile, u"S", u"k", nullptr, 8), 0);
    EXPECT_EQ(files::ReadProfileString(kFile, u"S", u"k", buffer, 0), 0);
    EXPECT_EQ(Read(u"S", u"k", 64, u"C:\\Lumora\\Missing.ini"), u"<none>");
    EXPECT_EQ(Read(u"S", u"k", 64, u"Q:\\unmapped.ini"), u"<none>");
    // A folder in place of the file is logged and answers nothing.
    std::filesystem::create_directories(drive.Host("Lumora/Folder.ini"));
    EXPECT_EQ(Read(u"S", u"k", 64, u"C:\\Lumora\\Folder.ini"), u"<none>");
    EXPECT_FALSE(win::TakeDebugOutput().empty());
}

TEST_F(IniTest, LoadTextFileDecodesByMarkAndDropsAnOddLastByte) {
    struct Case {
        std::string bytes;
        std::u16string text;
        int32_t encoding;
    } cases[] = {
        {"\xFF\xFE" + Utf16Bytes(u"ab\u4E2D") + "z", u"ab\u4E2D", files::kEncodingUtf16},
        {"\xEF\xBB\xBF"
         "ab\xE4\xB8\xAD",
         u"ab\u4E2D", files::kEncodingUtf8},
        {"ab\xD6\xD0", u"ab\u4E2D", files::kEncodingAnsi},
        {"\xEF\xBB\xBF", u"", files::kEncodingAnsi},  // 3 bytes or fewer: no text
        {"abc", u"", files::kEncodingAnsi},
    };
    for (const auto& c : cases) {
        drive.PutFile("Lumora/t.txt", c.bytes);
        std::u16string text = u"stale";
        int32_t encoding = -1;
        EXPECT_EQ(files::LoadTextFile(u"C:\\Lumora\\t.txt", text, encoding), 1);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(encoding, c.encoding);
    }
    std::u16string text;
    int32_t encoding = 0;
    EXPECT_EQ(files::LoadTextFile(u"C:\\Lumora\\none.txt", text, encoding), 1);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(files::LoadTextFile(nullptr, text, encoding), 0);
}

TEST_F(IniTest, KeptTextFollowsChangesOnDiskAndWrites) {
    drive.PutFile("Lumora/Config.ini", "[S]\r\nk=one\r\n");
    EXPECT_EQ(Read(u"S", u"k"), u"one");
    drive.PutFile("Lumora/Config.ini", "[S]\r\nk=two\r\n");  // changed in place behind the reader's back
    EXPECT_EQ(Read(u"S", u"k"), u"two");
    drive.PutFile("Lumora/Other.tmp", "[S]\r\nk=three\r\n");  // replaced by a rename, as editors do
    std::filesystem::rename(drive.Host("Lumora/Other.tmp"), drive.Host("Lumora/Config.ini"));
    EXPECT_EQ(Read(u"S", u"k"), u"three");
    ASSERT_TRUE(files::WriteProfileString(kFile, u"S", u"k", u"four"));
    EXPECT_EQ(Read(u"S", u"k"), u"four");
    std::filesystem::remove(drive.Host("Lumora/Config.ini"));
    EXPECT_EQ(Read(u"S", u"k"), u"<none>");
}

// A folder further up replaced by another puts a new file at the path without touching the old one.
TEST_F(IniTest, KeptTextFollowsAFolderAboveReplaced) {
    drive.PutFile("Lumora/Users/1/a.ini", "[S]\r\nk=old\r\n");
    const char16_t* path = u"C:\\Lumora\\Users\\1\\a.ini";
    char16_t buffer[8];
    ASSERT_EQ(files::ReadProfileString(path, u"S", u"k", buffer, 8, u""), 1);
    EXPECT_EQ(std::u16string(buffer), u"old");
    std::filesystem::rename(drive.Host("Lumora/Users"), drive.Host("Lumora/Users.old"));
    drive.PutFile("Lumora/Users/1/a.ini", "[S]\r\nk=new\r\n");
    ASSERT_EQ(files::ReadProfileString(path, u"S", u"k", buffer, 8, u""), 1);
    EXPECT_EQ(std::u16string(buffer), u"new");
}

TEST_F(IniTest, DefaultsAndIntegers) {
    drive.PutFile("Lumora/Config.ini",
                  "[FaceInfo]\r\nFaceID=-1\r\nBig=99999999999999999999\r\nJunk=12ab\r\nText=abc\r\nEmpty=\r\n");
    struct Case {
        const char16_t* key;
        int64_t expected;
    } cases[] = {
        {u"FaceID", -1}, {u"Big", INT64_MAX}, {u"Junk", 12}, {u"Text", 0}, {u"Empty", 77}, {u"Missing", 77},
    };
    for (const auto& c : cases) EXPECT_EQ(files::ReadProfileInt64(kFile, u"FaceInfo", c.key, 77), c.expected);

    char16_t buffer[4];
    EXPECT_EQ(files::ReadProfileString(kFile, u"FaceInfo", u"Missing", buffer, 4, u"default"), 0);
    EXPECT_EQ(std::u16string(buffer), u"def");
    EXPECT_EQ(files::ReadProfileString(kFile, u"FaceInfo", u"FaceID", buffer, 4, u"default"), 1);
    EXPECT_EQ(std::u16string(buffer), u"-1");
}

TEST_F(IniTest, RelativeFileNamesAreTakenFromTheHallFolder) {
    drive.PutFile("Lumora/Config/Original/LumoraDebug.ini", "[Quillet]\r\nip=10.1.2.3\r\n");
    EXPECT_EQ(Read(u"Quillet", u"ip", 64, u"config\\original\\lumoradebug.ini"), u"10.1.2.3");
    ASSERT_TRUE(files::WriteProfileString(u"Config\\Original\\LumoraDebug.ini", u"Quillet", u"port", u"443"));
    EXPECT_EQ(drive.FileBytes("Lumora/Config/Original/LumoraDebug.ini"), "[Quillet]\r\nip=10.1.2.3\r\nport=443\r\n");
}

TEST_F(IniTest, WriterCreatesUtf8FileAndKeepsEachFilesEncoding) {
    // A new file starts with the UTF-8 mark and gets UTF-8 text.
    ASSERT_TRUE(files::WriteProfileString(kFile, u"VipInfo", u"VipPic", u"\u4E2D.png"));
    EXPECT_EQ(drive.FileBytes("Lumora/Config.ini"), "\xEF\xBB\xBF[VipInfo]\r\nVipPic=\xE4\xB8\xAD.png\r\n");

    // A UTF-16 file keeps characters that code page 936 does not have.
    drive.PutFile("Lumora/Config.ini", AsUtf16(u"[S]\r\nk=1\r\n"));
    ASSERT_TRUE(files::WriteProfileString(kFile, u"S", u"k", u"\U0001F600"));
    EXPECT_EQ(drive.FileBytes("Lumora/Config.ini"), AsUtf16(u"[S]\r\nk=\U0001F600\r\n"));

    drive.PutFile("Lumora/Config.ini", AsAnsi(u"[S]\r\nk=1\r\n"));
    ASSERT_TRUE(files::WriteProfileString(kFile, u"S", u"k", u"\u4E2D"));
    EXPECT_EQ(drive.FileBytes("Lumora/Config.ini"), AsAnsi(u"[S]\r\nk=\u4E2D\r\n"));

    // Null value deletes the key, null key the section.
    ASSERT_TRUE(files::WriteProfileString(kFile, u"S", u"k", nullptr));
    EXPECT_EQ(drive.FileBytes("Lumora/Config.ini"), "[S]\r\n");
    ASSERT_TRUE(files::WriteProfileString(kFile, u"S", nullptr, nullptr));
    EXPECT_EQ(drive.FileBytes("Lumora/Config.ini"), "");
    EXPECT_FALSE(files::WriteProfileString(kFile, nullptr, u"k", u"v"));
    EXPECT_FALSE(files::WriteProfileString(u"C:\\Lumora\\No\\Such\\Config.ini", u"S", u"k", u"v"));
}

TEST_F(IniTest, PerUserFileIsCreatedWithItsFolderAndUtf8Mark) {
    std::u16string path;
    ASSERT_TRUE(files::MakeUserFilePath(10001, u"Config.ini", path));
    EXPECT_EQ(path, u"C:\\Lumora\\Config\\Users\\10001\\Config.ini");
    EXPECT_TRUE(std::filesystem::is_directory(drive.Host("Lumora/Config/Users/10001")));
    ASSERT_TRUE(files::WriteProfileInt(path.c_str(), u"FaceInfo", u"FaceID", -1));
    ASSERT_TRUE(files::WriteProfileInt(path.c_str(), u"FaceInfo", u"IsEverSetFace", 1));
    EXPECT_EQ(drive.FileBytes("Lumora/Config/Users/10001/Config.ini"),
              "\xEF\xBB\xBF[FaceInfo]\r\nFaceID=-1\r\nIsEverSetFace=1\r\n");
    EXPECT_EQ(files::ReadProfileInt64(path.c_str(), u"faceinfo", u"faceid", 5), -1);
    EXPECT_FALSE(files::MakeUserFilePath(0, u"Config.ini", path));
}

TEST_F(IniTest, InterruptedWriteLeavesOldFileAndReaderAnswers) {
    const std::string original = AsUtf8(u"[S]\r\nk=old\r\nother=\u4E2D\r\n");
    drive.PutFile("Lumora/Config.ini", original);
    EXPECT_EQ(Read(u"S", u"k"), u"old");
    win::InjectWriteFault(win::WriteFault::BeforeRename);
    EXPECT_FALSE(files::WriteProfileString(kFile, u"S", u"k", u"new"));
    EXPECT_EQ(drive.FileBytes("Lumora/Config.ini"), original);
    EXPECT_EQ(Read(u"S", u"k"), u"old");
    EXPECT_EQ(Read(u"S", u"other"), u"\u4E2D");
}

// The reader and the profile writer share one size limit, and a refusal names the size.
TEST_F(IniTest, FilesOverTheTextSizeLimitAreRefusedWithTheirSize) {
    drive.PutFile("Lumora/Small.ini", "[S]\r\nk=kept\r\n");
    EXPECT_EQ(Read(u"S", u"k", 64, u"C:\\Lumora\\Small.ini"), u"kept");
    const std::string head = "[S]\r\nk=v\r\n";
    drive.PutFile("Lumora/Config.ini", head);
    std::filesystem::resize_file(drive.Host("Lumora/Config.ini"), size_t{20} << 20);
    win::TakeDebugOutput();

    EXPECT_EQ(Read(u"S", u"k"), u"<none>");
    std::u16string text;
    int32_t encoding = 0;
    EXPECT_EQ(files::LoadTextFile(kFile, text, encoding), 0);
    const std::u16string line =
        u"TINIFileManipulate::LoadTextFile C:\\Lumora\\Config.ini is too large (20971520 bytes)";
    EXPECT_EQ(win::TakeDebugOutput(), (std::vector<std::u16string>{line, line}));
    EXPECT_EQ(Read(u"S", u"k", 64, u"C:\\Lumora\\Small.ini"), u"kept");  // other kept files stay

    std::filesystem::resize_file(drive.Host("Lumora/Config.ini"), win::kMaxTextFileBytes);  // at the limit itself
    EXPECT_EQ(Read(u"S", u"k"), u"v");
}

// Kept texts are found by the caller's own path string; a relative one must still follow the
// hall folder it was taken from.
TEST_F(IniTest, KeptRelativePathFollowsAMovedHallFolder) {
    drive.PutFile("Lumora/Config.ini", "[S]\r\nk=first hall\r\n");
    drive.PutFile("Other/Config.ini", "[S]\r\nk=second hall\r\n");
    EXPECT_EQ(Read(u"S", u"k", 64, u"Config.ini"), u"first hall");
    EXPECT_EQ(Read(u"S", u"k", 64, u"config.INI"), u"first hall");
    win::SetModuleFolder(u"C:\\Other\\");
    EXPECT_EQ(Read(u"S", u"k", 64, u"Config.ini"), u"second hall");
    EXPECT_EQ(Read(u"S", u"k", 64, u"C:\\Lumora\\Config.ini"), u"first hall");
}

// Owner with a logger: the member forms write their failures there.
class COwner : public TINIFileManipulate<COwner>, public FileOperator<COwner> {
public:
    int LogError(const char16_t* format, const char16_t* text) {
        lines.push_back(std::u16string(format) == u"%s" ? text : u"?");
        return 1;
    }
    std::vector<std::u16string> lines;
};

TEST_F(IniTest, MemberFormsLogThroughTheirOwner) {
    COwner owner;
    std::filesystem::create_directories(drive.Host("Lumora/Dir.ini"));
    std::u16string text;
    int32_t encoding = 0;
    EXPECT_EQ(owner.LoadTextFile(u"C:\\Lumora\\Dir.ini", text, encoding), 0);
    ASSERT_EQ(owner.lines.size(), 1u);
    EXPECT_NE(owner.lines[0].find(u"TINIFileManipulate::LoadTextFile"), std::u16string::npos);

    char16_t small[4];
    EXPECT_EQ(owner.CopyPathChecked(small, 4, u"C:\\x"), 0);
    ASSERT_GT(owner.lines.size(), 1u);
    EXPECT_EQ(owner.lines[1].rfind(u"StringCheck Fail", 0), 0u);
    EXPECT_TRUE(win::TakeDebugOutput().empty());
}

}  // namespace
