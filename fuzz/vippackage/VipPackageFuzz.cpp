// Input: byte 0 picks the limits (bit 0: tight ones, so that small inputs reach them), the rest is
// the package. A package that is read keeps its limits and gives only relative names without a
// ".." part that normalise to themselves; a refused one gives a reason and no entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dldecomp/PackageUnpacker.h"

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
    for (const dldecomp::PackageEntry& e : entries) {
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
    return 0;
}
