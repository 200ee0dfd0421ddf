#pragma once
// Free forms of the module's string helpers. Sizes count UTF-16 units and include the terminator.
// None throws; each answers success or failure. Failures that the helpers report go to a
// FailureReporter: by default the debugger output; the framework's member forms pass their
// owner's logger instead.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/crt/WideFormat.h"

struct StringManipulate {
    // Where a helper reports a failure: a line and its log level (40 for errors).
    struct FailureReporter {
        void (*report)(void* context, int level, const char16_t* line) = nullptr;
        void* context = nullptr;
        void operator()(int level, const char16_t* line) const {
            if (report) report(context, level, line);
        }
    };
    static constexpr int kErrorLevel = 40;
    static constexpr size_t kMaxPath = 260;

    // Writes the line to the debugger output.
    static FailureReporter DebugOutputReporter();

    // Formats printf-style into buffer, cutting to size - 1 units. 0 for a null buffer or format
    // or a size below 1. A cut text answers 1 when allowCut is non-zero, else 0 after reporting
    // "SmartStringFormat Overflow! Result:%s" with the cut text. Complete texts answer 1.
    static int SmartStringFormatArgs(const FailureReporter& reporter, char16_t* buffer, size_t size, int allowCut,
                                     const char16_t* format, const crt::FormatArg* args, size_t count);

    template <class... Args>
    static int SmartStringFormat(char16_t* buffer, size_t size, int allowCut, const char16_t* format,
                                 const Args&... args) {
        const std::array<crt::FormatArg, sizeof...(Args)> packed{{crt::MakeFormatArg(args)...}};
        return SmartStringFormatArgs(DebugOutputReporter(), buffer, size, allowCut, format, packed.data(), packed.size());
    }

    // The form without a cut switch: a cut text is reported and answers 0.
    template <class... Args>
    static int SmartStringFormat(char16_t* buffer, size_t size, const char16_t* format, const Args&... args) {
        return SmartStringFormat(buffer, size, 0, format, args...);
    }

    // Formats a path into a buffer of at most 260 units (count when smaller); a path that does not
    // fit is reported and answers 0, since a cut path names another file.
    template <class... Args>
    static int FormatMaxPath(char16_t* buffer, size_t count, const char16_t* format, const Args&... args) {
        const std::array<crt::FormatArg, sizeof...(Args)> packed{{crt::MakeFormatArg(args)...}};
        return SmartStringFormatArgs(DebugOutputReporter(), buffer, count < kMaxPath ? count : kMaxPath, 0, format,
                                     packed.data(), packed.size());
    }

    // Copies source when it is shorter than size and answers 1. Null arguments, a size below 1 or a
    // source too long answer 0, leave the destination as it was and report
    // "StringCheck Fail: Pointer:%p Len:%d(%d)\n" (source pointer, source length, size) - never the
    // text itself, which may be a secret.
    static int SafeCopy(char16_t* destination, size_t size, const char16_t* source);
    static int SafeCopy(const FailureReporter& reporter, char16_t* destination, size_t size, const char16_t* source);

    // Copies count units (fewer when the source ends first) and terminates. 0 for null arguments,
    // a count below 1 or a size not above count.
    static int CopyStringN(char16_t* destination, size_t size, const char16_t* source, size_t count);

    // Copies at most count units, and at most 127, into a 128-unit buffer and terminates.
    static int CopyString128(char16_t* destination, const char16_t* source, size_t count);

    // Appends source only when both lengths together stay below size; else 0 and nothing changes.
    static int SafeCat(char16_t* destination, size_t size, const char16_t* source);

    // Copies source without leading and trailing U+0020 and answers the length. An empty or
    // all-space source, or a result not shorter than size, gives an empty destination and 0.
    // Source and destination may be the same buffer.
    static int TrimSpaces(const char16_t* source, char16_t* destination, size_t size);

    // Keeps the units from 32 upward except 127 to 255 and terminates; does nothing (answers 0)
    // when size is not above the source length. Source and destination may be the same buffer.
    static int RemoveControlChars(const char16_t* source, char16_t* destination, size_t size);

    // Replaces every occurrence, left to right; an empty search replaces nothing. Answers the count.
    static size_t ReplaceAll(std::u16string& text, std::u16string_view search, std::u16string_view replacement);

    // destination = text before the first match + replacement + text after it; answers its length.
    // No match: text is copied and the answer is 0. -1 for null arguments, an empty search, or a
    // result that does not fit.
    static int ReplaceFirst(const char16_t* text, const char16_t* search, const char16_t* replacement,
                            char16_t* destination, size_t size);

    // Splits text in place at any of the separator units, storing at most max field pointers;
    // answers how many were stored. SplitString drops empty fields, SplitStringKeepEmpty keeps them.
    static size_t SplitString(char16_t* text, const char16_t* separators, char16_t** fields, size_t max);
    static size_t SplitStringKeepEmpty(char16_t* text, const char16_t* separators, char16_t** fields, size_t max);
};
