#pragma once
// The recent-playmates file of one user: little-endian words, no header beyond them.
//   0  u32     format version, always 2
//   4  u32     count n, 1 to 200 when read
//   8  u32[n]  UINs, the first the oldest, the last the newest
#include <cstddef>
#include <cstdint>
#include <vector>

namespace recent_playmates {

constexpr uint32_t kFileVersion = 2;
constexpr uint32_t kMaxFileCount = 200;
constexpr size_t kHeaderBytes = 8;
constexpr size_t kMaxFileBytes = kHeaderBytes + 4 * kMaxFileCount;

enum class ParseResult {
    Ok,
    NoHeader,      // shorter than the two header words
    WrongVersion,  // version is not 2
    BadCount,      // count 0 or above 200
    Truncated,     // fewer UINs than the count says
};

struct ParsedFile {
    uint32_t version = 0;
    uint32_t count = 0;
    std::vector<uint32_t> uins;  // file order, as written (0 and repeats included)
};

// Reads the words of a file's bytes; bytes after the counted UINs are not looked at. On a refusal
// `out.uins` is empty, and version and count hold what could be read, for the log.
ParseResult ParseFile(const uint8_t* data, size_t size, ParsedFile& out);

// A UIN no player has; a file that holds it was not written by us.
constexpr uint32_t kNoPlayerUin = 0xFFFFFFFF;

// Adds the newest min(count, limit) UINs of the file to the tail of `list`, in file order, skipping
// 0, kNoPlayerUin, the player's own UIN and those already listed (a skipped entry still counts
// towards the limit); a negative limit takes none. Answers how many were added.
size_t AddNewest(const ParsedFile& file, int32_t limit, uint32_t ownUin, std::vector<uint32_t>& list);

// The bytes of a file of these UINs, oldest first. The caller keeps the count within 1 to 200.
std::vector<uint8_t> EncodeFile(const std::vector<uint32_t>& uins);

}  // namespace recent_playmates
