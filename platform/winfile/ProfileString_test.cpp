/*
 * Checks the private-profile reader and writer against INI files built byte by byte. A test puts
 * raw bytes at the host path Lumora/Test.ini, calls the functions with the C: path that the
 * temporary drive maps to the same file, and compares the value read, the count returned or the
 * bytes left on disk. Bytes are compared because line ends, marks and encodings are part of what a
 * write must keep. Two channels beside the file carry state between calls: the write generation,
 * which moves when a write takes place, and the debug output, which is emptied before refusals are
 * counted.
 */
#include "platform/winfile/ProfileString.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "platform/kernel32/DebugOutput.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace win {
namespace {

// Has to name the same file as the "Lumora/Test.ini" given to the drive. The narrow calls repeat
// the path as a literal, so a change here must be made there too.
constexpr const char16_t* kFile = u"C:\\Lumora\\Test.ini";

// GoogleTest builds a new fixture object for each test, so a test starts with an empty C:\Lumora
// and can't see a file that another one left.
class ProfileStringTest : public ::testing::Test {
protected:
    ScopedTempDrive drive;

    // Cuts the buffer by the returned count, not at the first NUL, so section and key lists keep
    // the terminators between their names. The '#' fill makes a count that is too large show up as
    // stray characters.
    std::u16string Read(const char16_t* section, const char16_t* key, const char16_t* def = u"", uint32_t size = 256) {
        std::u16string buffer(size, u'#');
        uint32_t n = GetPrivateProfileStringW(section, key, def, buffer.data(), size, kFile);
        return buffer.substr(0, n);
    }
};

TEST_F(ProfileStringTest, ReadsLikeWindows) {
    // The second [main] repeats a name in other letter case: lookups must stop at the first
    // section, so its Name never appears in the results. [Other] ends its lines with LF alone to
    // show that both line ends are read.
    drive.PutFile("Lumora/Test.ini",
                  "; comment=1\r\n"
                  "[Main]\r\n"
                  "  Name  =  Lumora Hall  \r\n"
                  ";Hidden=1\r\n"
                  "Quoted=\"  spaced  \"\r\n"
                  "Single='x'\r\n"
                  "Half=\"open\r\n"
                  "Empty=\r\n"
                  "[main]\r\n"
                  "Name=second section of that name\r\n"
                  "[Other]\n"
                  "Name=other\n");
    // Blanks around a value go, but those inside a quoted pair stay. One pair of single or double
    // quotes is stripped, while the unpaired quote of Half is kept. A key that is present but
    // empty gives "" and not the default, and a line starting with ';' can't be reached with or
    // without the semicolon in the key.
    struct Case {
        const char16_t* section;
        const char16_t* key;
        const char16_t* expected;
    } cases[] = {
        {u"MAIN", u"name", u"Lumora Hall"}, {u"Main", u"Quoted", u"  spaced  "},
        {u"Main", u"Single", u"x"},         {u"Main", u"Half", u"\"open"},
        {u"Main", u"Empty", u""},           {u"Main", u";Hidden", u"dflt"},
        {u"Main", u"Hidden", u"dflt"},      {u"Other", u"Name", u"other"},
        {u"Missing", u"Name", u"dflt"},
    };
    // The default is passed with two trailing blanks and expected back as "dflt", so the reader
    // trims the default as well.
    for (const auto& c : cases) EXPECT_EQ(Read(c.section, c.key, u"dflt  "), c.expected);
    EXPECT_EQ(Read(u"Main", u"Name", u"", 8), u"Lumora ");  // cut to size - 1
    char16_t one[1];
    // With size 0 nothing can be stored and with size 1 there is room for the terminator alone, so
    // both answer 0.
    EXPECT_EQ(GetPrivateProfileStringW(u"Main", u"Name", u"", one, 0, kFile), 0u);
    EXPECT_EQ(GetPrivateProfileStringW(u"Main", u"Name", u"", one, 1, kFile), 0u);
    EXPECT_EQ(Read(u"Main", u"Name", u"d", 256).size(), 11u);
    // A null default counts as an empty string.
    EXPECT_EQ(Read(u"Any", u"Key", nullptr), u"");
}

TEST_F(ProfileStringTest, ListsSectionsAndKeys) {
    drive.PutFile("Lumora/Test.ini", "[A]\r\nx=1\r\n;c=2\r\ny=2\r\n[B]\r\n");
    // The count covers the NUL after each name but not the one that closes the list: A, NUL, B,
    // NUL is 4. The length is given to the string because a bare literal would end at its first
    // NUL. [B] is listed although it has no keys.
    EXPECT_EQ(Read(nullptr, nullptr), std::u16string(u"A\0B\0", 4));
    EXPECT_EQ(Read(u"a", nullptr), std::u16string(u"x\0y\0", 4));
    // Cut lists end with two terminators and answer size - 2.
    char16_t buffer[4] = {u'#', u'#', u'#', u'#'};
    // The whole list is x, NUL, y, NUL and a closing NUL, 5 units for a buffer of 4. It is cut to
    // the first 2 units, x and NUL, and two terminators fill the rest.
    EXPECT_EQ(GetPrivateProfileStringW(u"A", nullptr, u"", buffer, 4, kFile), 2u);
    EXPECT_EQ(std::u16string(buffer, 4), std::u16string(u"x\0\0\0", 4));
    EXPECT_EQ(Read(u"Missing", nullptr), u"");
}

TEST_F(ProfileStringTest, IntegersReadAsWindowsDoes) {
    drive.PutFile("Lumora/Test.ini", "[S]\r\nneg=-12abc\r\ntext=abc\r\nbig=4294967295\r\n");
    // The function returns an unsigned number, so -12 comes back as 4294967284 until it is cast.
    // Digits are read up to the first other character, here the 'a'.
    EXPECT_EQ(static_cast<int32_t>(GetPrivateProfileIntW(u"S", u"neg", 5, kFile)), -12);
    // The default 5 stands in for an absent key, not for a value without digits, which reads as 0.
    EXPECT_EQ(GetPrivateProfileIntW(u"S", u"text", 5, kFile), 0u);
    EXPECT_EQ(GetPrivateProfileIntW(u"S", u"big", 5, kFile), 4294967295u);
    EXPECT_EQ(static_cast<int32_t>(GetPrivateProfileIntW(u"S", u"none", -7, kFile)), -7);
}

TEST_F(ProfileStringTest, WriterChangesOnlyItsOwnLines) {
    // Mixes CRLF and LF and leaves the last line without an end, so a writer that normalized line
    // ends would fail the comparison.
    const std::string original =
        "; keep me\r\n"
        "[First]\n"
        "  Key = old ; not a comment\n"
        "Other=1\n"
        "\n"
        "[Second]\r\n"
        "Stay=yes";
    // A changed line keeps its indent, the file's spelling of the key and its own line end, but
    // loses the blanks around '='. A new key goes after the section's last line that isn't blank,
    // and ends in CRLF unless it becomes the last line of a file that had no final line end. A
    // null value deletes the key, a null key deletes the section with its header and blank line,
    // and deleting what isn't there succeeds without a change.
    struct Case {
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
        std::string expected;
    } cases[] = {
        {u"first", u"KEY", u"new", "; keep me\r\n[First]\n  Key=new\nOther=1\n\n[Second]\r\nStay=yes"},
        {u"First", u"Added", u"v",
         "; keep me\r\n[First]\n  Key = old ; not a comment\nOther=1\nAdded=v\r\n\n[Second]\r\nStay=yes"},
        {u"Second", u"Added", u"v",
         "; keep me\r\n[First]\n  Key = old ; not a comment\nOther=1\n\n[Second]\r\nStay=yes\r\nAdded=v"},
        {u"Third", u"K", u"v", original + "\r\n[Third]\r\nK=v\r\n"},
        {u"First", u"Key", nullptr, "; keep me\r\n[First]\nOther=1\n\n[Second]\r\nStay=yes"},
        {u"First", nullptr, nullptr, "; keep me\r\n[Second]\r\nStay=yes"},
        {u"First", u"Missing", nullptr, original},
        {u"Missing", nullptr, nullptr, original},
    };
    for (const auto& c : cases) {
        drive.PutFile("Lumora/Test.ini", original);
        EXPECT_TRUE(WritePrivateProfileStringW(c.section, c.key, c.value, kFile));
        EXPECT_EQ(drive.FileBytes("Lumora/Test.ini"), c.expected);
    }
}

// Entries written together leave the file as one call each would, with one write of it; under
// NewProfileFile::Utf8 as though a missing or empty file had first been given the UTF-8 mark.
TEST_F(ProfileStringTest, EntriesTogetherWriteWhatOneCallEachWritesInOneWrite) {
    // Order matters here: K of [Third] is set to 1, deleted and set to 2, so the file must end
    // with 2. The two refused entries must not stop those after them. U+4E2D is stored as
    // different bytes in each encoding, D6 D0 in code page 936 and E4 B8 AD in UTF-8, which shows
    // which one the writer chose.
    const ProfileEntryW entries[] = {
        {u"First", u"Key", u"new"},    {u"Third", u"K", u"1"},      {u"first", u"Added", u"\u4E2D"},
        {u"Second", nullptr, nullptr}, {u"Third", u"K", nullptr},   {u"Third", u"K", u"2"},
        {u"S", u"a=b", u"refused"},    {nullptr, u"k", u"refused"}, {u"Fourth", u"Gone", nullptr},
    };
    const std::string text = "; keep me\r\n[First]\n  Key = old\nOther=1\n\n[Second]\r\nStay=yes";
    struct Case {
        const char* name;
        bool exists;
        std::string bytes;
    } cases[] = {
        {"missing", false, ""},
        {"empty", true, ""},
        {"code page 936", true, text},
        {"UTF-8", true, "\xEF\xBB\xBF" + text},
        {"UTF-16", true, "\xFF\xFE" + Utf16Bytes(u"[First]\r\nKey=old\r\n")},
    };
    for (const auto& c : cases) {
        for (NewProfileFile newFile : {NewProfileFile::AsWritten, NewProfileFile::Utf8}) {
            SCOPED_TRACE(std::string(c.name) + (newFile == NewProfileFile::Utf8 ? ", UTF-8 when new" : ""));
            std::filesystem::remove(drive.Host("Lumora/Test.ini"));
            // For the one-by-one run, a new file under Utf8 is imitated by a file holding just the
            // mark. A file that already has bytes keeps its own encoding under both settings.
            const bool fresh = newFile == NewProfileFile::Utf8 && c.bytes.empty();
            if (c.exists || fresh) drive.PutFile("Lumora/Test.ini", fresh ? "\xEF\xBB\xBF" : c.bytes);
            for (const auto& e : entries) (void)WritePrivateProfileStringW(e.section, e.key, e.value, kFile);
            const std::string oneByOne = drive.FileBytes("Lumora/Test.ini");

            // The joint write must start from the same bytes as the single calls did, so their
            // result is removed first.
            std::filesystem::remove(drive.Host("Lumora/Test.ini"));
            if (c.exists) drive.PutFile("Lumora/Test.ini", c.bytes);
            // The counter isn't reset between rounds, so the difference is what counts, and
            // unsigned subtraction keeps it right even if the counter wraps.
            const uint32_t writes = GetProfileWriteGeneration();
            EXPECT_FALSE(WritePrivateProfileEntriesW(entries, std::size(entries), kFile, newFile));  // two refused
            EXPECT_EQ(drive.FileBytes("Lumora/Test.ini"), oneByOne);
            EXPECT_EQ(GetProfileWriteGeneration() - writes, 1u);
        }
    }
    // Entries that leave the file as it is cost no write, even when some change what others undo;
    // a file without a folder gets none either.
    const std::string last = drive.FileBytes("Lumora/Test.ini");
    const uint32_t writes = GetProfileWriteGeneration();
    EXPECT_FALSE(WritePrivateProfileEntriesW(entries, std::size(entries), kFile, NewProfileFile::Utf8));
    EXPECT_EQ(drive.FileBytes("Lumora/Test.ini"), last);
    EXPECT_EQ(GetProfileWriteGeneration(), writes);
    // The first three entries are valid by themselves, so the failure here comes from the folder.
    EXPECT_FALSE(WritePrivateProfileEntriesW(entries, 3, u"C:\\Lumora\\NoFolder\\Test.ini", NewProfileFile::Utf8));
    EXPECT_EQ(GetProfileWriteGeneration(), writes);
}

TEST_F(ProfileStringTest, EachEncodingKeepsItsMarkAndGetsTheValueInItsOwnForm) {
    struct Case {
        const char* name;
        std::string mark;
        std::string line;  // "k=" + value as the file stores it
        bool utf16;
    } cases[] = {
        {"ansi", "", "k=\xD6\xD0\xCE\xC4", false},
        {"utf8", "\xEF\xBB\xBF", "k=\xE4\xB8\xAD\xE6\x96\x87", false},
        {"utf16", "\xFF\xFE", Utf16Bytes(u"k=\u4E2D\u6587"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Narrowing a unit to one byte is right for ASCII alone, so the line with the Chinese
        // value is spelled out in each case instead of going through this helper.
        auto text = [&](std::u16string_view t) { return c.utf16 ? Utf16Bytes(t) : std::string(t.begin(), t.end()); };
        drive.PutFile("Lumora/Test.ini", c.mark + text(u"[S]\r\nold=1\r\n"));
        ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"\u4E2D\u6587", kFile));
        EXPECT_EQ(drive.FileBytes("Lumora/Test.ini"), c.mark + text(u"[S]\r\nold=1\r\n") + c.line + text(u"\r\n"));
        EXPECT_EQ(Read(u"s", u"K"), u"\u4E2D\u6587");
        EXPECT_EQ(Read(u"S", u"old"), u"1");
    }
}

TEST_F(ProfileStringTest, NarrowEntriesAreBytesOfTheFileOrCodePage936ForUtf16) {
    drive.PutFile("Lumora/Test.ini", "\xEF\xBB\xBF[S]\r\n");
    // A caller that converted its value to UTF-8 for a UTF-8 file finds it stored as given.
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "\xE4\xB8\xAD", "C:\\Lumora\\Test.ini"));
    EXPECT_EQ(drive.FileBytes("Lumora/Test.ini"), "\xEF\xBB\xBF[S]\r\nk=\xE4\xB8\xAD\r\n");

    drive.PutFile("Lumora/Test.ini", "\xFF\xFE" + Utf16Bytes(u"[S]\r\n"));
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "\xD6\xD0", "C:\\Lumora\\Test.ini"));
    EXPECT_EQ(drive.FileBytes("Lumora/Test.ini"), "\xFF\xFE" + Utf16Bytes(u"[S]\r\nk=\u4E2D\r\n"));
    char buffer[16];
    // The count is in bytes: the single character U+4E2D comes back as the two bytes D6 D0.
    EXPECT_EQ(GetPrivateProfileStringA("S", "k", "", buffer, 16, "C:\\Lumora\\Test.ini"), 2u);
    EXPECT_EQ(std::string(buffer), "\xD6\xD0");
}

// In a file without a mark, code-page-936 characters whose trail byte is ']' (81 5D) or '['
// (81 5B) belong to the name; the header ends only at a ']' of its own.
TEST_F(ProfileStringTest, DoubleByteNamesOfCodePage936FilesKeepTheirTrailBytes) {
    // The literal is split after \x5D because a hex escape takes in as many hex digits as follow,
    // and the 'B' would become part of it.
    const std::string original =
        "[A\x81\x5D"
        "B]\r\nk=old\r\n[N\x81\x5B]\r\nn=1\r\n";
    drive.PutFile("Lumora/Test.ini", original);
    EXPECT_EQ(Read(u"A\u4E5AB", u"k"), u"old");
    EXPECT_EQ(Read(u"n\u4E55", u"N"), u"1");
    EXPECT_EQ(Read(nullptr, nullptr), std::u16string(u"A\u4E5AB\0N\u4E55\0", 7));

    ASSERT_TRUE(WritePrivateProfileStringW(u"A\u4E5AB", u"k", u"new", kFile));
    // Letter case is ignored beside the double-byte character too, so the key joins the existing
    // section. If the header had been cut at the 5D byte, a second section would be appended
    // instead.
    ASSERT_TRUE(WritePrivateProfileStringW(u"a\u4E5Ab", u"added", u"2", kFile));
    ASSERT_TRUE(WritePrivateProfileStringA("Z\x81\x5D", "z", "3", "C:\\Lumora\\Test.ini"));
    EXPECT_EQ(drive.FileBytes("Lumora/Test.ini"),
              "[A\x81\x5D"
              "B]\r\nk=new\r\nadded=2\r\n[N\x81\x5B]\r\nn=1\r\n[Z\x81\x5D]\r\nz=3\r\n");
    EXPECT_EQ(Read(u"Z\u4E5A", u"z"), u"3");
    // A plain ']' in a name is still refused.
    EXPECT_FALSE(WritePrivateProfileStringA("Z]", "z", "3", "C:\\Lumora\\Test.ini"));
}

TEST_F(ProfileStringTest, NewFileIsMadeButNoMissingFolder) {
    // The drive creates C:\Lumora but no file in it, so this write makes the file: no mark, CRLF
    // line ends.
    ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"v", kFile));
    EXPECT_EQ(drive.FileBytes("Lumora/Test.ini"), "[S]\r\nk=v\r\n");
    EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"k", u"v", u"C:\\Lumora\\NoFolder\\Test.ini"));
    // Deleting from a file that does not exist makes none.
    EXPECT_TRUE(WritePrivateProfileStringW(u"S", nullptr, nullptr, u"C:\\Lumora\\None.ini"));
    EXPECT_FALSE(std::filesystem::exists(drive.Host("Lumora/None.ini")));
    EXPECT_FALSE(WritePrivateProfileStringW(nullptr, u"k", u"v", kFile));
}

TEST_F(ProfileStringTest, EntriesThatWouldAddLinesAreRefused) {
    const std::string original = "[S]\r\nk=v\r\n";
    // An accepted entry must read back under its own name and add no other line. A line break in a
    // value would start a new key or section, a key starting with ';' or '[' would read as a
    // comment or a header, "a=b" would split at the '=', and "k " would lose its blank when read.
    struct Case {
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
    } cases[] = {
        {u"S", u"k", u"x\r\n[Quillet]\r\nip=10.0.0.1"},
        {u"S", u"k", u"x\ny=1"},
        {u"S", u"a=b", u"v"},
        {u"S", u"[T]", u"v"},
        {u"S", u";k", u"v"},
        {u"S", u"k ", u"v"},
        {u" S", u"k", u"v"},
        {u"S", u"", u"v"},
        {u"S]\r\n[T", u"k", u"v"},
        {u"", u"k", u"v"},
    };
    for (const auto& c : cases) {
        drive.PutFile("Lumora/Test.ini", original);
        EXPECT_FALSE(WritePrivateProfileStringW(c.section, c.key, c.value, kFile));
        EXPECT_EQ(drive.FileBytes("Lumora/Test.ini"), original);
    }
}

TEST_F(ProfileStringTest, FailedWriteLeavesTheOldFileWhole) {
    const std::string original = "\xFF\xFE" + Utf16Bytes(u"[S]\r\nk=old\r\nother=kept\r\n");
    for (WriteFault fault : {WriteFault::ShortWrite, WriteFault::BeforeRename}) {
        drive.PutFile("Lumora/Test.ini", original);
        // A failed write must not move the generation, since the file still holds what it held
        // before.
        const uint32_t generation = GetProfileWriteGeneration();
        InjectWriteFault(fault);
        EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"k", u"new", kFile));
        EXPECT_EQ(drive.FileBytes("Lumora/Test.ini"), original);
        EXPECT_EQ(GetProfileWriteGeneration(), generation);
        EXPECT_EQ(Read(u"S", u"k"), u"old");
    }
    // Succeeds without clearing the fault, so an injected fault is used up by the one write it
    // breaks.
    EXPECT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"new", kFile));
    EXPECT_EQ(Read(u"S", u"k"), u"new");
    EXPECT_EQ(Read(u"S", u"other"), u"kept");
}

TEST_F(ProfileStringTest, OddSizedUtf16FileKeepsItsWholeUnits) {
    // The last byte 41 is half of a UTF-16 unit. The reader ignores it and the next write drops
    // it; kept, it would shift the units appended after it by one byte.
    drive.PutFile("Lumora/Test.ini", "\xFF\xFE" + Utf16Bytes(u"[S]\r\nk=v") + "\x41");
    EXPECT_EQ(Read(u"S", u"k"), u"v");
    ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"n", u"1", kFile));
    EXPECT_EQ(drive.FileBytes("Lumora/Test.ini"), "\xFF\xFE" + Utf16Bytes(u"[S]\r\nk=v\r\nn=1"));
}

// A narrow name is code page 936: one ending in a lone lead byte would swallow the ']' or '='
// written after it, so its line would never be found again and each write would add a copy.
TEST_F(ProfileStringTest, NarrowNamesEndingInALeadByteAreRefused) {
    const std::string original = "[S]\r\nk=v\r\n";
    // Bytes are paired from the left: in 81 81 81 the first two form a character and the third is
    // left over. In 81 30 FE the 30 can't be a trail, so it stands for itself and FE is a lead
    // with nothing after it. The literal is split before the '0' so that the hex escape doesn't
    // take it in.
    struct Case {
        const char* section;
        const char* key;
        bool refused;
    } cases[] = {
        {"B\x81", "k", true},
        {"S", "k\x81", true},
        {"\x81\x81\x81", "k", true},  // the last 0x81 stands alone
        {"A\x81"
         "0\xFE",
         "k", true},                // a lead before a byte that is no trail stands alone too
        {"B\xD6\xD0", "k", false},  // its last byte is the trail of a whole character
        {"S", "\x81\x81", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << " / " << c.key);
        drive.PutFile("Lumora/Test.ini", original);
        TakeDebugOutput();
        // Writes twice because a name that can't be found again would show up as a second copy.
        // For a refused name it gives the two log lines counted below.
        for (int write = 0; write < 2; ++write) {
            EXPECT_EQ(WritePrivateProfileStringA(c.section, c.key, "1", "C:\\Lumora\\Test.ini"), !c.refused);
        }
        if (c.refused) {
            EXPECT_EQ(drive.FileBytes("Lumora/Test.ini"), original);
            EXPECT_EQ(TakeDebugOutput().size(), 2u);
            continue;
        }
        // Written once and found again: the second write replaced the first.
        char buffer[8];
        EXPECT_EQ(GetPrivateProfileStringA(c.section, c.key, "", buffer, 8, "C:\\Lumora\\Test.ini"), 1u);
        const std::string bytes = drive.FileBytes("Lumora/Test.ini");
        // Equal first and last positions mean there is no second copy, and the read above has
        // shown that there is one.
        EXPECT_EQ(bytes.find(std::string(c.key) + "=1"), bytes.rfind(std::string(c.key) + "=1"));
    }
}

// A file with a mark pairs no bytes, so a UTF-8 name whose last byte is 0x81-0xFE reads back fine.
TEST_F(ProfileStringTest, MarkedFilesTakeNamesEndingInAnyByte) {
    drive.PutFile("Lumora/Test.ini", "[S]\r\nk=v\r\n", FileMark::Utf8);
    // Without a mark, E5 90 would pair and 8D would be left as a lone lead byte, so this name
    // would be refused.
    const char* name = "\xE5\x90\x8D";  // one UTF-8 character
    ASSERT_TRUE(WritePrivateProfileStringA(name, name, "1", "C:\\Lumora\\Test.ini"));
    ASSERT_TRUE(WritePrivateProfileStringA(name, name, "2", "C:\\Lumora\\Test.ini"));
    char buffer[8];
    EXPECT_EQ(GetPrivateProfileStringA(name, name, "", buffer, 8, "C:\\Lumora\\Test.ini"), 1u);
    EXPECT_STREQ(buffer, "2");
}

// Profile files are read and rewritten whole at each call; one past the module's size limit for
// text files is left alone.
TEST_F(ProfileStringTest, FilesOverTheTextSizeLimitAreRefusedAndLeftAsTheyAre) {
    const std::string head = "[S]\r\nk=v\r\n";
    // Grows a small valid file to the wanted size, so the key k stays readable at the start
    // whenever the size is accepted.
    auto makeFile = [&](uintmax_t size) {
        drive.PutFile("Lumora/Test.ini", head);
        std::filesystem::resize_file(drive.Host("Lumora/Test.ini"), size);  // the rest reads as NULs
    };
    makeFile(kMaxTextFileBytes + 1);
    TakeDebugOutput();
    EXPECT_EQ(Read(u"S", u"k", u"dflt"), u"dflt");
    char narrow[8];
    EXPECT_EQ(GetPrivateProfileStringA("S", "k", "d", narrow, 8, "C:\\Lumora\\Test.ini"), 1u);
    EXPECT_EQ(Read(nullptr, nullptr), u"");
    EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"k", u"new", kFile));
    EXPECT_FALSE(WritePrivateProfileStringA("S", "n", "1", "C:\\Lumora\\Test.ini"));
    const std::u16string line =
        u"ProfileString::GetPrivateProfileString C:\\Lumora\\Test.ini is too large (16777217 bytes)";
    const auto logged = TakeDebugOutput();
    // One line for each of the five calls above, in call order: three reads at 0 to 2, then the
    // two writes at 3 and 4.
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[0], line);
    EXPECT_EQ(logged[3],
              u"ProfileString::WritePrivateProfileString C:\\Lumora\\Test.ini is too large (16777217 bytes)");
    EXPECT_EQ(std::filesystem::file_size(drive.Host("Lumora/Test.ini")), kMaxTextFileBytes + 1);
    // Compares just the first 10 bytes, which together with the size shows the file was left alone
    // without loading 16 MB.
    std::string start(head.size(), '\0');
    std::ifstream(drive.Host("Lumora/Test.ini"), std::ios::binary)
        .read(start.data(), static_cast<std::streamsize>(start.size()));
    EXPECT_EQ(start, head);

    makeFile(kMaxTextFileBytes);  // at the limit itself
    EXPECT_EQ(Read(u"S", u"k"), u"v");

    // A write that would carry the file past the limit is refused: the readers would refuse it after.
    makeFile(kMaxTextFileBytes - 4);
    TakeDebugOutput();
    // "added=value" takes 11 bytes before any line end, and 4 are left below the limit.
    EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"added", u"value", kFile));
    EXPECT_EQ(TakeDebugOutput().size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(drive.Host("Lumora/Test.ini")), kMaxTextFileBytes - 4);
    EXPECT_EQ(Read(u"S", u"k"), u"v");
}

}  // namespace
}  // namespace win
