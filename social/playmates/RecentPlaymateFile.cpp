#include "social/playmates/RecentPlaymateFile.h"

#include <algorithm>

namespace recent_playmates {

namespace {

uint32_t ReadWord(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void AppendWord(std::vector<uint8_t>& out, uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(word >> shift));
}

}  // namespace

ParseResult ParseFile(const uint8_t* data, size_t size, ParsedFile& out) {
    out = ParsedFile{};
    if (!data || size < 4) return ParseResult::NoHeader;
    out.version = ReadWord(data);
    if (out.version != kFileVersion) return ParseResult::WrongVersion;
    if (size < kHeaderBytes) return ParseResult::NoHeader;
    out.count = ReadWord(data + 4);
    if (out.count == 0 || out.count > kMaxFileCount) return ParseResult::BadCount;
    // The count is at most 200, so this cannot overflow.
    if ((size - kHeaderBytes) / 4 < out.count) return ParseResult::Truncated;
    out.uins.reserve(out.count);
    for (uint32_t i = 0; i < out.count; ++i) out.uins.push_back(ReadWord(data + kHeaderBytes + 4 * size_t{i}));
    return ParseResult::Ok;
}

size_t AddNewest(const ParsedFile& file, int32_t limit, uint32_t ownUin, std::vector<uint32_t>& list) {
    const size_t keep = std::min(file.uins.size(), static_cast<size_t>(std::max(limit, 0)));
    size_t added = 0;
    for (size_t i = file.uins.size() - keep; i < file.uins.size(); ++i) {
        const uint32_t uin = file.uins[i];
        // The player is never a playmate of their own: the recording path skips them too.
        if (uin == 0 || uin == kNoPlayerUin || uin == ownUin) continue;
        if (std::find(list.begin(), list.end(), uin) != list.end()) continue;
        list.push_back(uin);
        ++added;
    }
    return added;
}

std::vector<uint8_t> EncodeFile(const std::vector<uint32_t>& uins) {
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + 4 * uins.size());
    AppendWord(out, kFileVersion);
    AppendWord(out, static_cast<uint32_t>(uins.size()));
    for (uint32_t uin : uins) AppendWord(out, uin);
    return out;
}

}  // namespace recent_playmates
