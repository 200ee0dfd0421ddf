#pragma once
// Code-page conversions of the stand-in system. Its ANSI code page is 936 (simplified Chinese, GBK),
// as on the machines the hall runs on. A bad byte or an unpaired surrogate never fails a whole text:
// it becomes U+FFFD when decoding and '?' when encoding to 936 (U+FFFD in UTF-8).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace win {

constexpr uint32_t CP_ACP = 0;    // the system's ANSI code page, 936 here
constexpr uint32_t CP_OEMCP = 1;  // also 936 here
constexpr uint32_t CP_THREAD_ACP = 3;
constexpr uint32_t CP_GBK = 936;
constexpr uint32_t CP_UTF8 = 65001;
constexpr uint32_t kAnsiCodePage = CP_GBK;

// True for the code pages this system converts: 0, 1, 3, 936 and 65001.
bool IsValidCodePage(uint32_t codePage);

// Bytes of the code page to UTF-16. An unknown code page gives an empty text.
std::u16string MultiByteToWide(uint32_t codePage, std::string_view bytes);

// UTF-16 to bytes of the code page. An unknown code page gives an empty text.
std::string WideToMultiByte(uint32_t codePage, std::u16string_view text);

std::u16string Utf8ToUtf16(std::string_view bytes);
// The same into a buffer of at least bytes.size() units (UTF-8 never takes fewer bytes than
// units); answers the units written. A sequence cut at the end of the bytes gives U+FFFD, as one
// followed by any byte that cannot continue it.
size_t Utf8ToUtf16Into(std::string_view bytes, char16_t* out);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace win
