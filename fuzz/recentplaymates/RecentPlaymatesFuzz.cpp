// Input: one byte of limit (taken as signed, so negative limits come too), one byte of how many
// UINs are listed before the load (from the file's own words, so repeats meet), then the file's
// bytes; the own UIN is the file's last UIN. A file read whole must be what encoding its UINs
// gives back; the merged list never holds 0 or a UIN twice, adds neither the own UIN nor
// 0xFFFFFFFF, and grows by at most the limit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "social/playmates/RecentPlaymateFile.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int32_t limit = static_cast<int8_t>(data[0]) * 2;
    const size_t listedBefore = data[1] % 8;
    data += 2;
    size -= 2;

    recent_playmates::ParsedFile file;
    const recent_playmates::ParseResult result = recent_playmates::ParseFile(data, size, file);
    if (result != recent_playmates::ParseResult::Ok) {
        Check(file.uins.empty());
        return 0;
    }
    Check(file.version == recent_playmates::kFileVersion);
    Check(file.count >= 1 && file.count <= recent_playmates::kMaxFileCount);
    Check(file.uins.size() == file.count);
    const std::vector<uint8_t> encoded = recent_playmates::EncodeFile(file.uins);
    Check(encoded.size() <= size && std::equal(encoded.begin(), encoded.end(), data));

    std::vector<uint32_t> list;
    for (size_t i = 0; i < listedBefore && i < file.uins.size(); ++i)
        if (file.uins[i] != 0 && std::find(list.begin(), list.end(), file.uins[i]) == list.end())
            list.push_back(file.uins[i]);
    const std::vector<uint32_t> before = list;
    const uint32_t ownUin = file.uins.back();
    const size_t added = recent_playmates::AddNewest(file, limit, ownUin, list);
    Check(list.size() == before.size() + added);
    Check(added <= static_cast<size_t>(std::max(limit, 0)));
    Check(std::equal(before.begin(), before.end(), list.begin()));
    const std::set<uint32_t> unique(list.begin(), list.end());
    Check(unique.size() == list.size() && unique.count(0) == 0);
    Check(std::none_of(list.begin() + static_cast<std::ptrdiff_t>(before.size()), list.end(),
                       [&](uint32_t uin) { return uin == ownUin || uin == recent_playmates::kNoPlayerUin; }));
    return 0;
}
