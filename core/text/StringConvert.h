#pragma once
// Free forms of the module's text conversions on caller buffers. Code page 0 is the system's
// ANSI code page (936 here); 65001 is UTF-8. Bad bytes become U+FFFD and never fail a text.
#include <cstddef>
#include <cstdint>
#include <string>

struct StringConvert {
    static constexpr uint32_t kModuleCodePage = 936;

    // Converts the terminated source into destination (size units with the terminator). The whole
    // destination is cleared first. Answers destination, or null for null arguments, an unknown
    // code page or a result that does not fit (destination left cleared).
    static char16_t* MultiByteToWide(char16_t* destination, const char* source, size_t size, uint32_t codePage);

    // The same the other way; size counts bytes with the terminator.
    static char* WideToMultiByte(char* destination, const char16_t* source, size_t size, uint32_t codePage);

    // Clears the whole destination and converts sourceLength bytes (up to the terminator when
    // negative) from code page 936. Null when the result does not fit or arguments are null.
    static char16_t* MultiByteToWideBuffer(char16_t* destination, size_t size, const char* source, int sourceLength);

    // A wide text of length units (up to the terminator when negative) as bytes of the code page;
    // empty for a null text or an unknown code page.
    static std::string WideToMultiByteN(const char16_t* text, int length, uint32_t codePage);
};
