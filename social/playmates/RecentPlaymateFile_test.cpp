/*
 * Pins the byte layout of the playmates file from both sides. Hand-written bytes are compared with
 * what EncodeFile produces, then ParseFile reads them back. A table of malformed and borderline
 * files checks each refusal, and that a refusal leaves no UINs behind. Words builds the inputs
 * independently of EncodeFile, so an encoder error cannot hide a parser error.
 */
#include "social/playmates/RecentPlaymateFile.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using recent_playmates::ParsedFile;
using recent_playmates::ParseResult;

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
    std::vector<uint8_t> out;
    for (uint32_t word : words)
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(word >> shift));
    return out;
}

TEST(RecentPlaymateFileTest, EncodesLittleEndianWordsAndReadsThemBack) {
    // 0x01020304 makes the byte order visible (4, 3, 2, 1). 0xFFFFFFFF is kNoPlayerUin and still
    // comes back, because parsing keeps file order and values as they are.
    const std::vector<uint32_t> uins = {0x01020304, 7, 0xFFFFFFFF};
    const std::vector<uint8_t> bytes = recent_playmates::EncodeFile(uins);
    const std::vector<uint8_t> expected = {2, 0, 0, 0, 3, 0, 0, 0, 4, 3, 2, 1, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(bytes, expected);
    ParsedFile file;
    ASSERT_EQ(recent_playmates::ParseFile(bytes.data(), bytes.size(), file), ParseResult::Ok);
    EXPECT_EQ(file.uins, uins);
}

TEST(RecentPlaymateFileTest, RefusesWhatItCannotTrust) {
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
        ParseResult result;
    };
    // The largest accepted file: 8 header bytes and 200 UINs make 808 bytes. Dropping the last
    // byte leaves 807, which must be refused as a whole.
    std::vector<uint8_t> twoHundred = Words({2, 200});
    for (uint32_t i = 1; i <= 200; ++i) {
        const std::vector<uint8_t> word = Words({i});
        twoHundred.insert(twoHundred.end(), word.begin(), word.end());
    }
    std::vector<uint8_t> oneShort = twoHundred;
    oneShort.pop_back();
    // The count is 1, so 99 and 98 lie after the counted UINs and must not appear in the result.
    std::vector<uint8_t> trailing = Words({2, 1, 5, 99, 98});
    const Row rows[] = {
        {"empty", {}, ParseResult::NoHeader},
        {"three bytes", {2, 0, 0}, ParseResult::NoHeader},
        {"version only", Words({2}), ParseResult::NoHeader},
        {"version 1", Words({1, 1, 5}), ParseResult::WrongVersion},
        {"version 3", Words({3, 1, 5}), ParseResult::WrongVersion},
        {"count 0", Words({2, 0}), ParseResult::BadCount},
        {"count 201", Words({2, 201}), ParseResult::BadCount},
        {"count all ones", Words({2, 0xFFFFFFFF}), ParseResult::BadCount},
        {"two of three", Words({2, 3, 5, 6}), ParseResult::Truncated},
        {"200 less a byte", oneShort, ParseResult::Truncated},
        {"200", twoHundred, ParseResult::Ok},
        {"trailing words", trailing, ParseResult::Ok},
    };
    for (const Row& row : rows) {
        ParsedFile file;
        EXPECT_EQ(recent_playmates::ParseFile(row.bytes.data(), row.bytes.size(), file), row.result) << row.what;
        if (row.result != ParseResult::Ok) {
            EXPECT_TRUE(file.uins.empty()) << row.what;
        }
    }
    ParsedFile file;
    ASSERT_EQ(recent_playmates::ParseFile(trailing.data(), trailing.size(), file), ParseResult::Ok);
    EXPECT_EQ(file.uins, std::vector<uint32_t>{5});
    // A null pointer is refused even when the size given would cover the header.
    EXPECT_EQ(recent_playmates::ParseFile(nullptr, 8, file), ParseResult::NoHeader);
}

}  // namespace
