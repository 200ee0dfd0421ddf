#include "core/text/StringManipulate.h"

#include <cstring>

#include "platform/kernel32/DebugOutput.h"

namespace {

size_t Length(const char16_t* s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

// Length of s, but no more than max units are looked at.
size_t BoundedLength(const char16_t* s, size_t max) {
    size_t n = 0;
    while (n < max && s[n]) ++n;
    return n;
}

void WriteToDebugOutput(void*, int, const char16_t* line) { win::OutputDebugStringW(line); }

// Failure lines are cut to the logger's line size.
constexpr size_t kLineUnits = 1024;

bool IsSeparator(char16_t c, const char16_t* separators) {
    for (const char16_t* s = separators; *s; ++s) {
        if (*s == c) return true;
    }
    return false;
}

size_t Split(char16_t* text, const char16_t* separators, char16_t** fields, size_t max, bool keepEmpty) {
    if (!text || !separators || !fields || max == 0) return 0;
    size_t stored = 0;
    char16_t* field = text;
    for (char16_t* p = text;; ++p) {
        const bool end = *p == 0;
        if (!end && !IsSeparator(*p, separators)) continue;
        if (keepEmpty || p != field) {
            fields[stored++] = field;
        }
        if (end) break;
        *p = 0;
        field = p + 1;
        if (stored == max) break;
    }
    return stored;
}

}  // namespace

StringManipulate::FailureReporter StringManipulate::DebugOutputReporter() {
    FailureReporter reporter;
    reporter.report = &WriteToDebugOutput;
    return reporter;
}

int StringManipulate::SmartStringFormatArgs(const FailureReporter& reporter, char16_t* buffer, size_t size,
                                            int allowCut, const char16_t* format, const crt::FormatArg* args,
                                            size_t count) {
    if (!buffer || !format || size < 1) return 0;
    const int length = crt::FormatToArgs(buffer, size, format, args, count);
    if (static_cast<size_t>(length) < size) return 1;
    if (allowCut) return 1;
    char16_t line[kLineUnits];
    crt::FormatTo(line, kLineUnits, u"SmartStringFormat Overflow! Result:%s", buffer);
    reporter(kErrorLevel, line);
    return 0;
}

int StringManipulate::SafeCopy(char16_t* destination, size_t size, const char16_t* source) {
    return SafeCopy(DebugOutputReporter(), destination, size, source);
}

int StringManipulate::SafeCopy(const FailureReporter& reporter, char16_t* destination, size_t size,
                               const char16_t* source) {
    const size_t length = source ? Length(source) : 0;
    if (!destination || !source || size < 1 || length >= size) {
        // The pointer and the lengths only: the text may be a login key.
        char16_t line[kLineUnits];
        crt::FormatTo(line, kLineUnits, u"StringCheck Fail: Pointer:%p Len:%d(%d)\n", source, length, size);
        reporter(kErrorLevel, line);
        return 0;
    }
    std::memmove(destination, source, (length + 1) * sizeof(char16_t));
    return 1;
}

int StringManipulate::CopyStringN(char16_t* destination, size_t size, const char16_t* source, size_t count) {
    if (!destination || !source || count < 1 || size <= count) return 0;
    // A shorter source ends the copy at its terminator instead of reading past it.
    const size_t n = BoundedLength(source, count);
    std::memmove(destination, source, n * sizeof(char16_t));
    destination[n] = 0;
    return 1;
}

int StringManipulate::CopyString128(char16_t* destination, const char16_t* source, size_t count) {
    if (!destination || !source) return 0;
    const size_t n = BoundedLength(source, count < 127 ? count : 127);
    std::memmove(destination, source, n * sizeof(char16_t));
    destination[n] = 0;
    return 1;
}

int StringManipulate::SafeCat(char16_t* destination, size_t size, const char16_t* source) {
    if (!destination || !source || size < 1) return 0;
    const size_t have = BoundedLength(destination, size);
    if (have >= size) return 0;  // the destination is not terminated within its size
    const size_t add = Length(source);
    if (add >= size - have) return 0;
    std::memmove(destination + have, source, (add + 1) * sizeof(char16_t));
    return 1;
}

int StringManipulate::TrimSpaces(const char16_t* source, char16_t* destination, size_t size) {
    if (!destination || size < 1) return 0;
    if (!source) {
        destination[0] = 0;
        return 0;
    }
    const size_t length = Length(source);
    size_t begin = 0, end = length;
    while (begin < end && source[begin] == u' ') ++begin;
    while (end > begin && source[end - 1] == u' ') --end;
    const size_t n = end - begin;
    if (n == 0 || n >= size) {
        destination[0] = 0;
        return 0;
    }
    std::memmove(destination, source + begin, n * sizeof(char16_t));
    destination[n] = 0;
    return static_cast<int>(n);
}

int StringManipulate::RemoveControlChars(const char16_t* source, char16_t* destination, size_t size) {
    if (!source || !destination) return 0;
    const size_t length = Length(source);
    if (size <= length) return 0;
    // Writing never overtakes reading, so the same buffer may be both.
    size_t out = 0;
    for (size_t i = 0; i < length; ++i) {
        const char16_t c = source[i];
        if (c >= 32 && !(c >= 127 && c <= 255)) destination[out++] = c;
    }
    destination[out] = 0;
    return 1;
}

size_t StringManipulate::ReplaceAll(std::u16string& text, std::u16string_view search, std::u16string_view replacement) {
    if (search.empty()) return 0;
    size_t replaced = 0;
    std::u16string result;
    size_t from = 0;
    for (size_t at = text.find(search); at != std::u16string::npos; at = text.find(search, from)) {
        result.append(text, from, at - from);
        result.append(replacement);
        from = at + search.size();
        ++replaced;
    }
    if (replaced == 0) return 0;
    result.append(text, from, std::u16string::npos);
    text.swap(result);
    return replaced;
}

int StringManipulate::ReplaceFirst(const char16_t* text, const char16_t* search, const char16_t* replacement,
                                   char16_t* destination, size_t size) {
    if (!text || !search || !replacement || !destination || !search[0] || size < 1) return -1;
    const std::u16string_view whole(text);
    const std::u16string_view what(search);
    const size_t at = whole.find(what);
    if (at == std::u16string_view::npos) {
        if (whole.size() >= size) return -1;
        std::memmove(destination, text, (whole.size() + 1) * sizeof(char16_t));
        return 0;
    }
    const std::u16string_view with(replacement);
    const size_t total = at + with.size() + (whole.size() - at - what.size());
    if (total >= size) return -1;
    // Built aside first: the destination may be the text's own buffer.
    std::u16string result;
    result.reserve(total);
    result.append(whole.substr(0, at)).append(with).append(whole.substr(at + what.size()));
    std::memcpy(destination, result.c_str(), (total + 1) * sizeof(char16_t));
    return static_cast<int>(total);
}

size_t StringManipulate::SplitString(char16_t* text, const char16_t* separators, char16_t** fields, size_t max) {
    return Split(text, separators, fields, max, false);
}

size_t StringManipulate::SplitStringKeepEmpty(char16_t* text, const char16_t* separators, char16_t** fields,
                                              size_t max) {
    return Split(text, separators, fields, max, true);
}
