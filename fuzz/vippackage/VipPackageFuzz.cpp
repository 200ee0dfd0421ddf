// Input: byte 0 picks the limits (bit 0: tight ones, so that small inputs reach them), the rest is
// the package. A package that is read keeps its limits and gives only relative names without a
// ".." part that normalise to themselves, each part one the file layer's name rule takes, each
// name once (letter case aside) and never both a file's and a folder's; a refused one gives a
// reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/dldecomp/PackageUnpacker.h"
#include "platform/winfile/FileName.h"
#include "platform/winfile/NoCase.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    dldecomp::PackageLimits limits;
    if (data[0] & 1) {
        limits.maxEntries = 3;
        limits.maxFileBytes = 64;
        limits.maxTotalBytes = 128;
    }
    std::vector<dldecomp::PackageEntry> entries;
    std::u16string error;
    const bool ok = dldecomp::ReadPackage(data + 1, size - 1, entries, error, limits);
    if (!ok) {
        Check(!error.empty());
        return 0;
    }
    Check(entries.size() <= limits.maxEntries);
    size_t total = 0;
    std::map<std::u16string, bool> kinds;  // folded name -> a folder
    for (const dldecomp::PackageEntry& e : entries) {
        const std::u16string folded = win::FoldCaseCopy(e.name);
        Check(kinds.emplace(folded, e.folder).second);
        size_t start = 0;
        for (size_t cut = e.name.find(u'\\');; cut = e.name.find(u'\\', cut + 1)) {
            Check(win::WhyNotAFileName(std::u16string_view(e.name).substr(start, cut - start)) == nullptr);
            if (cut == std::u16string::npos) break;
            start = cut + 1;
        }
        Check(!e.name.empty() && e.name[0] != u'\\');
        std::u16string again;
        Check(dldecomp::NormalizeEntryName(e.name, again) && again == e.name);
        Check(e.name.find(u':') == std::u16string::npos);
        Check(e.name != u".." && e.name.rfind(u"..\\", 0) != 0 && e.name.find(u"\\..\\") == std::u16string::npos &&
              (e.name.size() < 3 || e.name.compare(e.name.size() - 3, 3, u"\\..") != 0));
        Check(e.bytes.size() <= limits.maxFileBytes);
        Check(!e.folder || e.bytes.empty());
        total += e.bytes.size();
    }
    Check(total <= limits.maxTotalBytes);
    // No name is a file's and the folder of another entry.
    for (const auto& [name, folder] : kinds) {
        for (size_t cut = name.find(u'\\'); cut != std::u16string::npos; cut = name.find(u'\\', cut + 1)) {
            const auto above = kinds.find(name.substr(0, cut));
            Check(above == kinds.end() || above->second);
        }
    }
    return 0;
}
