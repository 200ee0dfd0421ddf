// Arbitrary bytes through every conversion: none may crash, and decoded text must survive a
// round trip through UTF-8 unchanged (it holds no unpaired surrogate).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/text/StringConvert.h"
#include "platform/kernel32/CodePage.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));

    const std::u16string fromUtf8 = win::Utf8ToUtf16(bytes);
    Check(win::Utf8ToUtf16(win::Utf16ToUtf8(fromUtf8)) == fromUtf8);
    const std::u16string fromAnsi = win::MultiByteToWide(win::CP_ACP, bytes);
    Check(win::Utf8ToUtf16(win::Utf16ToUtf8(fromAnsi)) == fromAnsi);
    Check(fromAnsi.size() <= bytes.size());

    const std::string utf8 = win::Utf16ToUtf8(units);
    Check(win::Utf8ToUtf16(utf8).size() == units.size());  // each unpaired surrogate is one U+FFFD
    const std::string ansi = win::WideToMultiByte(win::CP_ACP, units);
    win::MultiByteToWide(win::CP_ACP, ansi);

    // The buffer forms with a capacity taken from the input.
    const size_t capacity = size ? data[0] % 64 : 0;
    std::vector<char16_t> wide(capacity + 1, u'#');
    const std::string terminated(bytes.c_str());
    StringConvert::MultiByteToWide(wide.data(), terminated.c_str(), capacity, 0);
    StringConvert::MultiByteToWideBuffer(wide.data(), capacity, bytes.data(), static_cast<int>(size));
    Check(wide[capacity] == u'#');
    std::vector<char> narrow(capacity + 1, '#');
    const std::u16string terminatedUnits(units.c_str());
    StringConvert::WideToMultiByte(narrow.data(), terminatedUnits.c_str(), capacity, 65001);
    Check(narrow[capacity] == '#');
    StringConvert::WideToMultiByteN(units.data(), static_cast<int>(units.size()), 0);
    return 0;
}
