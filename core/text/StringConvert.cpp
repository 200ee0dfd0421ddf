#include "core/text/StringConvert.h"

#include <cstring>
#include <string_view>

#include "platform/kernel32/CodePage.h"

char16_t* StringConvert::MultiByteToWide(char16_t* destination, const char* source, size_t size, uint32_t codePage) {
    if (!destination || size < 1) return nullptr;
    std::memset(destination, 0, size * sizeof(char16_t));
    if (!source || !win::IsValidCodePage(codePage)) return nullptr;
    const std::u16string wide = win::MultiByteToWide(codePage, source);
    if (wide.size() >= size) return nullptr;
    std::memcpy(destination, wide.data(), wide.size() * sizeof(char16_t));
    return destination;
}

char* StringConvert::WideToMultiByte(char* destination, const char16_t* source, size_t size, uint32_t codePage) {
    if (!destination || size < 1) return nullptr;
    std::memset(destination, 0, size);
    if (!source || !win::IsValidCodePage(codePage)) return nullptr;
    const std::string bytes = win::WideToMultiByte(codePage, source);
    if (bytes.size() >= size) return nullptr;
    std::memcpy(destination, bytes.data(), bytes.size());
    return destination;
}

char16_t* StringConvert::MultiByteToWideBuffer(char16_t* destination, size_t size, const char* source,
                                               int sourceLength) {
    if (!destination || size < 1) return nullptr;
    std::memset(destination, 0, size * sizeof(char16_t));
    if (!source) return nullptr;
    const std::string_view bytes = sourceLength < 0 ? std::string_view(source)
                                                    : std::string_view(source, static_cast<size_t>(sourceLength));
    const std::u16string wide = win::MultiByteToWide(kModuleCodePage, bytes);
    if (wide.size() >= size) return nullptr;
    std::memcpy(destination, wide.data(), wide.size() * sizeof(char16_t));
    return destination;
}

std::string StringConvert::WideToMultiByteN(const char16_t* text, int length, uint32_t codePage) {
    if (!text || !win::IsValidCodePage(codePage)) return {};
    const std::u16string_view wide = length < 0 ? std::u16string_view(text)
                                                : std::u16string_view(text, static_cast<size_t>(length));
    return win::WideToMultiByte(codePage, wide);
}
