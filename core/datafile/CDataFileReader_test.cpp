#include "core/datafile/CDataFileReader.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/kernel32/DebugOutput.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<uint8_t> Utf16Le(const std::u16string& text, bool mark) {
    std::vector<uint8_t> out;
    if (mark) out = {0xff, 0xfe};
    for (char16_t c : text) {
        out.push_back(uint8_t(c & 0xff));
        out.push_back(uint8_t(c >> 8));
    }
    return out;
}

std::u16string String(const CDataFileReader& reader, const char16_t* section, const char16_t* key,
                      const char16_t* fallback = u"<none>", uint32_t capacity = 256) {
    std::vector<char16_t> buffer(capacity + 1, u'#');
    const uint32_t n = reader.GetString(section, key, buffer.data(), capacity, fallback);
    return std::u16string(buffer.data(), n);
}

// The same data file as ANSI (code page 936), UTF-8 with its mark and UTF-16 with its mark.
const char16_t kText[] =
    u"top=before any section\r\n"
    u"  Key = Value \r\n"
    u"\r\n"
    u"[Mission]\n"
    u"; a comment\n"
    u"# another\n"
    u"=no key\n"
    u"Name=中文任务\n"
    u"Count=12ab\n"
    u"Empty=\n"
    u"no equals sign\n"
    u"[Broken\n"
    u"Kept=in Mission\n"
    u"[Other] trailing text\n"
    u"count=3\n"
    u"COUNT=4\n";

TEST(CDataFileReader, ReadsTheSameEntriesInAllThreeEncodings) {
    const std::string utf8 =
        "top=before any section\r\n  Key = Value \r\n\r\n[Mission]\n; a comment\n# another\n=no key\n"
        "Name=\xe4\xb8\xad\xe6\x96\x87\xe4\xbb\xbb\xe5\x8a\xa1\nCount=12ab\nEmpty=\nno equals sign\n"
        "[Broken\nKept=in Mission\n[Other] trailing text\ncount=3\nCOUNT=4\n";
    std::string ansi = utf8;
    const std::string utf8Name = "\xe4\xb8\xad\xe6\x96\x87\xe4\xbb\xbb\xe5\x8a\xa1";
    ansi.replace(ansi.find(utf8Name), utf8Name.size(), "\xd6\xd0\xce\xc4\xc8\xce\xce\xf1");

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t encoding;
    };
    const Case cases[] = {
        {"ANSI", Bytes(ansi), CDataFileReader::kAnsi},
        {"UTF-8 with mark", Bytes("\xef\xbb\xbf" + utf8), CDataFileReader::kUtf8},
        {"UTF-16 with mark", Utf16Le(kText, true), CDataFileReader::kUtf16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDataFileReader reader;
        reader.LoadBytes(c.bytes, -1, nullptr);
        EXPECT_EQ(reader.GetEncoding(), c.encoding);
        EXPECT_EQ(String(reader, u"", u"top"), u"before any section");
        EXPECT_EQ(String(reader, u"", u"KEY"), u"Value");
        EXPECT_EQ(String(reader, u"mission", u"name"), u"中文任务");
        EXPECT_EQ(String(reader, u"Mission", u"Kept"), u"in Mission");  // "[Broken" opened nothing
        EXPECT_EQ(String(reader, u"Broken", u"Kept"), u"<none>");
        EXPECT_EQ(String(reader, u"other", u"Count"), u"4");  // a later entry replaces an earlier
        EXPECT_EQ(String(reader, u"Mission", u"Empty"), u"<none>");
        EXPECT_EQ(String(reader, u"Mission", u""), u"<none>");  // "=no key" is a comment line
        EXPECT_EQ(reader.GetEntryCount(), 7u);
    }
}

TEST(CDataFileReader, EncodingHintAppliesOnlyWithoutMark) {
    CDataFileReader reader;
    reader.LoadBytes(Utf16Le(u"[a]\nb=c\n", false), CDataFileReader::kUtf16, nullptr);
    EXPECT_EQ(String(reader, u"a", u"b"), u"c");
    reader.LoadBytes(Bytes("[a]\nb=\xc3\xa9\n"), CDataFileReader::kUtf8, nullptr);
    EXPECT_EQ(String(reader, u"a", u"b"), u"é");
    reader.LoadBytes(Bytes("[a]\nb=c\n"), 7, nullptr);  // an unknown hint gives an empty text
    EXPECT_EQ(reader.GetEntryCount(), 0u);
    reader.LoadBytes(Bytes("a=b"), -1, nullptr);  // 3 bytes or less yield nothing
    EXPECT_EQ(reader.GetEntryCount(), 0u);
    reader.LoadBytes(Bytes(std::string("[a]\nb=c\n\0d=e\n", 13)), -1, nullptr);  // NUL ends the text
    EXPECT_EQ(reader.GetEntryCount(), 1u);
    reader.LoadBytes(Utf16Le(u"[a]\nb=c", true), -1, nullptr);
    std::vector<uint8_t> odd = Utf16Le(u"[a]\nb=cd", true);
    odd.pop_back();  // a cut last unit is dropped
    reader.LoadBytes(odd, -1, nullptr);
    EXPECT_EQ(String(reader, u"a", u"b"), u"c");
    // Names fold case beyond ASCII too.
    reader.LoadBytes(Bytes("[\xc3\x89t\xc3\xa9]\n\xd0\x9a\xd0\xbb\xd1\x8e\xd1\x87=v\n"), CDataFileReader::kUtf8,
                     nullptr);
    EXPECT_EQ(String(reader, u"été", u"ключ"), u"v");
}

TEST(CDataFileReader, GettersCutAndFallBack) {
    CDataFileReader reader;
    reader.LoadBytes(Bytes("[s]\nn=4294967297x\nneg=-1\nbig=99999999999999999999\ntext=abc\nempty=\nlong=abcdef\n"), -1,
                     nullptr);
    struct IntCase {
        const char16_t* key;
        bool ok;
        uint32_t value;
    };
    const IntCase ints[] = {
        {u"n", true, 1},  // low 32 bits of 2^32 + 1, trailing letter ignored
        {u"neg", true, 0xffffffffu},
        {u"big", true, 0xffffffffu},  // beyond 64 bits: saturated, low 32 bits kept
        {u"text", true, 0},
        {u"empty", false, 77},
        {u"missing", false, 77},
    };
    for (const IntCase& c : ints) {
        uint32_t value = 0;
        EXPECT_EQ(reader.GetInteger(u"S", c.key, &value, 77), c.ok) << std::string(c.key, c.key + 3);
        EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(String(reader, u"s", u"long", u"", 4), u"abc");
    EXPECT_EQ(String(reader, u"s", u"empty", u"fallback", 5), u"fall");
    EXPECT_EQ(String(reader, u"s", u"missing", nullptr), u"");
    char16_t one[1] = {u'x'};
    EXPECT_EQ(reader.GetString(u"s", u"long", one, 0, u"d"), 0u);
    EXPECT_EQ(reader.GetString(u"s", u"long", one, 1, u"d"), 0u);
    EXPECT_EQ(one[0], 0);
}

TEST(CDataFileReader, DeciphersWithAKeyAndReadsRawBytesWhenThatFails) {
    // "[s]\nn=42\n" enciphered with the key "shortkey10" filled up to 16 bytes with spaces.
    const std::vector<uint8_t> cipher = {0x04, 0x28, 0x2f, 0x2e, 0x2e, 0xe7, 0x16, 0x02, 0x88, 0xe3, 0x4b, 0x1c,
                                         0x66, 0x55, 0x95, 0x6b, 0xc3, 0xee, 0x8b, 0x0b, 0xda, 0x0e, 0xc0, 0x4b};
    CDataFileReader reader;
    reader.LoadBytes(cipher, -1, "shortkey10");
    uint32_t value = 0;
    EXPECT_TRUE(reader.GetInteger(u"s", u"n", &value, 0));
    EXPECT_EQ(value, 42u);
    reader.LoadBytes(cipher, -1, "shortkey10      and more");  // cut to 16 bytes: the same key
    EXPECT_TRUE(reader.GetInteger(u"s", u"n", &value, 0));

    reader.LoadBytes(Bytes("[plain]\nk=v\n"), -1, "shortkey10");
    EXPECT_EQ(String(reader, u"plain", u"k"), u"v");
}

class CDataFileReaderFiles : public ::testing::Test {
protected:
    win::ScopedTempDrive m_drive;
    const std::string m_folder = m_drive.Root();
};

TEST_F(CDataFileReaderFiles, LoadsAFileAndAnswersDefaultsForOneThatCannotBeOpened) {
    const std::string text = "\xef\xbb\xbf[Task]\nid=7\n";
    ASSERT_TRUE(win::WriteFileBytes(u"C:\\Mission.ini", text.data(), text.size()));
    CDataFileReader reader;
    EXPECT_EQ(reader.Load(u"C:\\mission.INI", 0, -1, nullptr), 0);
    uint32_t id = 0;
    EXPECT_TRUE(reader.GetInteger(u"task", u"ID", &id, 0));
    EXPECT_EQ(id, 7u);

    std::vector<std::u16string> lines;
    reader.SetLogSink([&](int32_t, const std::u16string& line) { lines.push_back(line); });
    EXPECT_EQ(reader.Load(u"C:\\missing.ini", 0, -1, nullptr), 0);
    EXPECT_TRUE(reader.IsLoaded());
    EXPECT_EQ(reader.GetEncoding(), CDataFileReader::kUtf8);
    EXPECT_EQ(reader.GetEntryCount(), 0u);
    EXPECT_FALSE(reader.GetInteger(u"task", u"id", &id, 5));
    EXPECT_EQ(id, 5u);
    ASSERT_EQ(lines.size(), 1u);
    // Without a sink the line goes to the debugger output.
    win::TakeDebugOutput();
    CDataFileReader plain;
    EXPECT_EQ(plain.Load(u"C:\\missing.ini", 0, -1, nullptr), 0);
    EXPECT_EQ(win::TakeDebugOutput().size(), 1u);

    // A file beyond the size limit is refused before it is read (a sparse file: nothing is written).
    ASSERT_TRUE(win::WriteFileBytes(u"C:\\huge.ini", "x", 1));
    std::filesystem::resize_file(m_folder + "/huge.ini", CDataFileReader::kMaxFileSize + 1);
    EXPECT_EQ(reader.Load(u"C:\\huge.ini", 0, -1, nullptr), -1);

    ASSERT_TRUE(win::WriteFileBytes(u"C:\\empty.ini", "", 0));
    EXPECT_EQ(reader.Load(u"C:\\empty.ini", 0, -1, nullptr), 0);
    EXPECT_EQ(reader.GetEntryCount(), 0u);
}

TEST_F(CDataFileReaderFiles, RefusesWhatItCannotSizeOrHoldWithoutKeepingTheEarlierFileOrKey) {
    const std::string text = "[s]\nk=from the file\n";
    ASSERT_TRUE(win::WriteFileBytes(u"C:\\small.ini", text.data(), text.size()));
    ASSERT_TRUE(win::CreateDirectoryW(u"C:\\Folder.ini"));
    ASSERT_TRUE(win::WriteFileBytes(u"C:\\huge.ini", "x", 1));
    std::filesystem::resize_file(m_folder + "/huge.ini", CDataFileReader::kMaxFileSize + 1);
    struct Case {
        const char* what;
        const char16_t* path;
        size_t allocationLimit;
    } cases[] = {
        {"a folder has no size", u"C:\\folder.ini", SIZE_MAX},
        {"the read buffer cannot be allocated", u"C:\\small.ini", text.size() - 1},
        {"beyond the size limit", u"C:\\huge.ini", SIZE_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDataFileReader reader;
        reader.LoadBytes(Bytes("[s]\nk=earlier\n"), -1, "shortkey10");
        ASSERT_TRUE(reader.HasKey());
        std::vector<std::u16string> lines;
        reader.SetLogSink([&](int32_t, const std::u16string& line) { lines.push_back(line); });
        reader.SetAllocationLimitForTesting(c.allocationLimit);
        EXPECT_EQ(reader.Load(c.path, 0, -1, nullptr), -1);
        EXPECT_FALSE(reader.IsLoaded());
        EXPECT_EQ(reader.GetEntryCount(), 0u);
        EXPECT_FALSE(reader.HasKey()) << "the earlier caller's key is dropped before the refusal";
        EXPECT_EQ(lines.size(), 1u) << "a refusal is logged";
    }
    // Exactly at the limit the buffer is there and the file is read.
    CDataFileReader reader;
    reader.SetAllocationLimitForTesting(text.size());
    EXPECT_EQ(reader.Load(u"C:\\small.ini", 0, -1, "shortkey10"), 0);
    EXPECT_EQ(String(reader, u"s", u"k"), u"from the file");
    EXPECT_TRUE(reader.HasKey());
}

}  // namespace
