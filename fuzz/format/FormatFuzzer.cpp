// Arbitrary format texts with arbitrary arguments: the formatter must never read or write out of
// bounds, must always terminate inside the capacity and must answer the same length whatever the
// capacity.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/crt/WideFormat.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    // First byte: argument kinds (two bits a step); second: capacity; then the format as UTF-16LE.
    const uint8_t kinds = data[0];
    const size_t capacity = data[1];
    const uint8_t seed = data[2];
    data += 3;
    size -= 3;

    std::u16string format(size / 2, u'\0');
    for (size_t i = 0; i < format.size(); ++i) format[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    // Texts for the arguments, copied so that an unterminated one is caught by the sanitizer.
    const std::u16string wide(format.begin(), format.begin() + format.size() / 2);
    const std::string narrow(reinterpret_cast<const char*>(data), size / 3);
    std::vector<char16_t> exactWide(wide.begin(), wide.end());  // no terminator: read by length only

    std::vector<crt::FormatArg> args;
    for (int i = 0; i < 8; ++i) {
        const int kind = ((kinds >> ((i % 4) * 2)) & 3) + (i >= 4 ? 4 : 0);
        switch (kind) {
            case 0: args.push_back(crt::FormatArg::Signed(static_cast<int64_t>(uint64_t{seed} * 0xFEFEFEFEFEFEFEFFull))); break;
            case 1: args.push_back(crt::FormatArg::Unsigned(static_cast<uint64_t>(seed) << (seed % 57))); break;
            case 2: args.push_back(crt::FormatArg::Wide(wide.c_str())); break;
            case 3: args.push_back(crt::FormatArg::Narrow(narrow.c_str())); break;
            case 4: args.push_back(crt::FormatArg::Double(static_cast<double>(seed) * 1e30 - 3.5)); break;
            case 5: args.push_back(crt::FormatArg::Wide(exactWide.data(), exactWide.size())); break;
            case 6: args.push_back(crt::FormatArg::Pointer(nullptr)); break;
            default: args.push_back(crt::FormatArg::Narrow(narrow.data(), narrow.size())); break;
        }
    }
    const size_t count = seed % 9;

    std::vector<char16_t> small(capacity + 1, u'#');
    const int length = crt::FormatToArgs(small.data(), capacity, format.c_str(), args.data(), count);
    Check(length >= 0);
    Check(small[capacity] == u'#');  // nothing written past the capacity
    if (capacity > 0) {
        const size_t end = std::min(static_cast<size_t>(length), capacity - 1);
        Check(small[end] == 0);
    }
    const std::u16string whole = crt::FormatArgs(format.c_str(), args.data(), count);
    Check(whole.size() == std::min(static_cast<size_t>(length), crt::kMaxFormatUnits));
    if (capacity > 0) {
        const size_t shown = std::min(static_cast<size_t>(length), capacity - 1);
        Check(std::memcmp(small.data(), whole.data(), shown * sizeof(char16_t)) == 0);
    }
    return 0;
}
