#pragma once
// The module's one printf-style formatter, with the Windows wide-printf rules: %s and %ls take a
// wide (UTF-16) text, %S and %hs a narrow one (ANSI code page 936), %ld and %lu are 32-bit, %I64d
// and %lld 64-bit. Arguments travel as a small tagged array instead of a va_list, so a format text
// that comes from configuration or a server can ask for anything without reading a wrong argument:
// a conversion with no argument prints nothing, one with an argument of another kind prints a safe
// conversion or nothing. %n is never honoured.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace crt {

enum class ArgKind : uint8_t { Signed, Unsigned, Double, Wide, Narrow, Pointer };

// One argument as the formatter sees it. Texts carry a length, or npos when they end at a
// terminator; a text field (an array) carries its extent and ends at its first terminator within.
struct FormatArg {
    static constexpr size_t npos = static_cast<size_t>(-1);
    ArgKind kind;
    bool endsAtTerminator = false;  // with a length: the text may end sooner, at a terminator
    union {
        int64_t i;
        uint64_t u;
        double d;
        const char16_t* ws;
        const char* ns;
        const void* p;
    };
    size_t length = npos;

    constexpr FormatArg(ArgKind k, int64_t v) : kind(k), i(v) {}
    static FormatArg Signed(int64_t v) { return FormatArg(ArgKind::Signed, v); }
    static FormatArg Unsigned(uint64_t v) {
        FormatArg a(ArgKind::Unsigned, 0);
        a.u = v;
        return a;
    }
    static FormatArg Double(double v) {
        FormatArg a(ArgKind::Double, 0);
        a.d = v;
        return a;
    }
    static FormatArg Wide(const char16_t* s, size_t n = npos) {
        FormatArg a(ArgKind::Wide, 0);
        a.ws = s;
        a.length = n;
        return a;
    }
    static FormatArg Narrow(const char* s, size_t n = npos) {
        FormatArg a(ArgKind::Narrow, 0);
        a.ns = s;
        a.length = n;
        return a;
    }
    static FormatArg Pointer(const void* v) {
        FormatArg a(ArgKind::Pointer, 0);
        a.p = v;
        return a;
    }
    // A text field of `extent` units, terminated or filled to its last unit.
    static FormatArg WideField(const char16_t* s, size_t extent) {
        FormatArg a = Wide(s, extent);
        a.endsAtTerminator = true;
        return a;
    }
    static FormatArg NarrowField(const char* s, size_t extent) {
        FormatArg a = Narrow(s, extent);
        a.endsAtTerminator = true;
        return a;
    }
};

namespace detail {
template <class T>
using Plain = std::remove_cv_t<std::remove_reference_t<T>>;
}

// Turns one argument into its tagged form. Unsupported kinds (classes other than the strings)
// fail to compile rather than printing garbage.
template <class T>
FormatArg MakeFormatArg(const T& value) {
    using U = detail::Plain<T>;
    if constexpr (std::is_same_v<U, bool>) {
        return FormatArg::Unsigned(value ? 1u : 0u);
    } else if constexpr (std::is_same_v<U, char16_t> || std::is_same_v<U, char32_t>) {
        return FormatArg::Unsigned(static_cast<uint64_t>(value));
    } else if constexpr (std::is_enum_v<U>) {
        return MakeFormatArg(static_cast<std::underlying_type_t<U>>(value));
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        return FormatArg::Signed(static_cast<int64_t>(value));
    } else if constexpr (std::is_integral_v<U>) {
        return FormatArg::Unsigned(static_cast<uint64_t>(value));
    } else if constexpr (std::is_floating_point_v<U>) {
        return FormatArg::Double(static_cast<double>(value));
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return FormatArg::Pointer(nullptr);
    } else if constexpr (std::is_array_v<U>) {
        using E = std::remove_cv_t<std::remove_extent_t<U>>;
        if constexpr (std::is_same_v<E, char16_t> || std::is_same_v<E, char>) {
            // A text array is never read past its end, even when its terminator is missing; the
            // formatter finds the terminator as it copies, so the text is read once.
            if constexpr (std::is_same_v<E, char16_t>)
                return FormatArg::WideField(value, std::extent_v<U>);
            else
                return FormatArg::NarrowField(value, std::extent_v<U>);
        } else {
            return FormatArg::Pointer(static_cast<const void*>(value));
        }
    } else if constexpr (std::is_pointer_v<U>) {
        using P = std::remove_cv_t<std::remove_pointer_t<U>>;
        if constexpr (std::is_same_v<P, char16_t>)
            return FormatArg::Wide(value);
        else if constexpr (std::is_same_v<P, char>)
            return FormatArg::Narrow(value);
        else if constexpr (std::is_function_v<P>)
            return FormatArg::Pointer(reinterpret_cast<const void*>(value));
        else
            return FormatArg::Pointer(static_cast<const void*>(value));
    } else if constexpr (std::is_same_v<U, std::u16string> || std::is_same_v<U, std::u16string_view>) {
        // An empty view may hold no pointer at all; it is an empty text, not a null one.
        return FormatArg::Wide(value.data() ? value.data() : u"", value.size());
    } else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
        return FormatArg::Narrow(value.data() ? value.data() : "", value.size());
    } else {
        static_assert(std::is_void_v<T>, "crt::Format: unsupported argument type");
        return FormatArg::Pointer(nullptr);
    }
}

// The formatter on an argument array: writes at most capacity - 1 units and a terminator (nothing
// when buffer is null or capacity is 0) and answers the full length the text would have, in UTF-16
// units without the terminator. A null format gives an empty text.
int FormatToArgs(char16_t* buffer, size_t capacity, const char16_t* format, const FormatArg* args, size_t count);

// The same, producing a string; a text longer than kMaxFormatUnits is cut there.
constexpr size_t kMaxFormatUnits = size_t{1} << 20;
std::u16string FormatArgs(const char16_t* format, const FormatArg* args, size_t count);

template <class... Args>
int FormatTo(char16_t* buffer, size_t capacity, const char16_t* format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> packed{{MakeFormatArg(args)...}};
    return FormatToArgs(buffer, capacity, format, packed.data(), packed.size());
}

template <class... Args>
std::u16string Format(const char16_t* format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> packed{{MakeFormatArg(args)...}};
    return FormatArgs(format, packed.data(), packed.size());
}

}  // namespace crt
