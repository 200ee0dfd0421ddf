#include "platform/crt/WideFormat.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/kernel32/CodePage.h"

namespace crt {
namespace {

// Widths and precisions above this are taken as this: no real text is that wide, and it keeps the
// counting far from overflow while a hostile format still cannot make us write past the buffer.
constexpr int kMaxWidth = 1 << 24;
// Float precision is cut here so a float always fits the fixed conversion buffer.
constexpr int kMaxFloatPrecision = 64;

// Writes into the caller's buffer while counting the full length; never writes past room.
class Sink {
public:
    Sink(char16_t* buffer, size_t capacity)
        : m_buffer(buffer), m_room(buffer && capacity ? capacity - 1 : 0), m_capacity(buffer ? capacity : 0) {}

    void Put(char16_t c) {
        if (m_length < m_room) m_buffer[m_length] = c;
        ++m_length;
    }

    void Fill(char16_t c, size_t n) {
        const size_t writable = Writable(n);
        for (size_t i = 0; i < writable; ++i) m_buffer[m_length + i] = c;
        m_length += n;
    }

    void Append(const char16_t* s, size_t n) {
        const size_t writable = Writable(n);
        if (writable) std::memcpy(m_buffer + m_length, s, writable * sizeof(char16_t));
        m_length += n;
    }

    void AppendAscii(const char* s, size_t n) {
        const size_t writable = Writable(n);
        for (size_t i = 0; i < writable; ++i) m_buffer[m_length + i] = static_cast<unsigned char>(s[i]);
        m_length += n;
    }

    // Copies at most max units, up to the first Stop unit or terminator, reading each unit once;
    // answers where the copy stopped. Most of a format is such plain text, and most texts too.
    template <char16_t Stop>
    const char16_t* AppendUntil(const char16_t* s, size_t max = FormatArg::npos) {
        size_t i = 0;
        if (m_length < m_room) {
            char16_t* to = m_buffer + m_length;
            const size_t left = m_room - m_length < max ? m_room - m_length : max;
            for (; i < left; ++i) {
                const char16_t c = s[i];
                if (c == 0 || c == Stop) {
                    m_length += i;
                    return s + i;
                }
                to[i] = c;
            }
        }
        while (i < max && s[i] && s[i] != Stop) ++i;
        m_length += i;
        return s + i;
    }

    // Room for exactly n more units, or null when they would not all fit; the caller fills all
    // n and then calls Advance(n). Lets numbers be written in place instead of through a copy.
    char16_t* Reserve(size_t n) { return m_length < m_room && m_room - m_length >= n ? m_buffer + m_length : nullptr; }
    void Advance(size_t n) { m_length += n; }

    void Terminate() {
        if (m_capacity) m_buffer[m_length < m_room ? m_length : m_room] = 0;
    }

    int Result() const { return m_length > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(m_length); }

private:
    size_t Writable(size_t n) const {
        if (m_length >= m_room) return 0;
        const size_t left = m_room - m_length;
        return n < left ? n : left;
    }

    char16_t* m_buffer;
    size_t m_room;
    size_t m_capacity;
    size_t m_length = 0;
};

// Two UTF-16 digits per table entry, so a number is written two digits per step.
struct DigitPairs {
    char16_t decimal[200];
    char16_t upperHex[512];
    constexpr DigitPairs() : decimal(), upperHex() {
        for (int i = 0; i < 100; ++i) {
            decimal[2 * i] = static_cast<char16_t>(u'0' + i / 10);
            decimal[2 * i + 1] = static_cast<char16_t>(u'0' + i % 10);
        }
        constexpr char16_t kHex[] = u"0123456789ABCDEF";
        for (int i = 0; i < 256; ++i) {
            upperHex[2 * i] = kHex[i >> 4];
            upperHex[2 * i + 1] = kHex[i & 0xF];
        }
    }
};
constexpr DigitPairs kDigitPairs;

constexpr uint64_t kPowersOfTen[20] = {1ull,
                                       10ull,
                                       100ull,
                                       1000ull,
                                       10000ull,
                                       100000ull,
                                       1000000ull,
                                       10000000ull,
                                       100000000ull,
                                       1000000000ull,
                                       10000000000ull,
                                       100000000000ull,
                                       1000000000000ull,
                                       10000000000000ull,
                                       100000000000000ull,
                                       1000000000000000ull,
                                       10000000000000000ull,
                                       100000000000000000ull,
                                       1000000000000000000ull,
                                       10000000000000000000ull};

// Decimal digits of v (1 for 0).
size_t DecimalDigits(uint64_t v) {
    // log10 from the bit length, off by at most one.
    const int bits = 64 - __builtin_clzll(v | 1);
    const size_t guess = static_cast<size_t>((bits * 1233) >> 12);
    return v == 0 ? 1 : guess + (v >= kPowersOfTen[guess] ? 1 : 0);
}

// Writes the decimal digits of v so that the last one lands just before end.
template <class T>
void WriteDecimalBackwards(char16_t* end, T v) {
    while (v >= 100) {
        const unsigned pair = static_cast<unsigned>(v % 100) * 2;
        v /= 100;
        end -= 2;
        end[0] = kDigitPairs.decimal[pair];
        end[1] = kDigitPairs.decimal[pair + 1];
    }
    if (v >= 10) {
        end -= 2;
        end[0] = kDigitPairs.decimal[v * 2];
        end[1] = kDigitPairs.decimal[v * 2 + 1];
    } else {
        end[-1] = static_cast<char16_t>(u'0' + v);
    }
}

void WriteDecimal(char16_t* end, uint64_t v) {
    // 32-bit division is the cheaper one, and nearly every number the module logs fits.
    if (v <= UINT32_MAX)
        WriteDecimalBackwards(end, static_cast<uint32_t>(v));
    else
        WriteDecimalBackwards(end, v);
}

enum class Size : uint8_t { Default, Char, Short, Long, LongLong, Size, LongDouble, Wide };

struct Field {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    int width = 0;
    int precision = -1;  // -1: none given
    Size size = Size::Default;
};

class Arguments {
public:
    Arguments(const FormatArg* args, size_t count) : m_args(args), m_count(args ? count : 0) {}
    // The next argument, or null when the format asks for more than were given.
    const FormatArg* Next() { return m_next < m_count ? &m_args[m_next++] : nullptr; }

private:
    const FormatArg* m_args;
    size_t m_count;
    size_t m_next = 0;
};

bool IsInteger(const FormatArg* a) { return a && (a->kind == ArgKind::Signed || a->kind == ArgKind::Unsigned); }

// An integer from any numeric or pointer argument; texts give nothing.
bool IntegerBits(const FormatArg* a, uint64_t* bits) {
    if (!a) return false;
    switch (a->kind) {
        case ArgKind::Signed:
        case ArgKind::Unsigned:
            *bits = a->u;
            return true;
        case ArgKind::Pointer:
            *bits = reinterpret_cast<uintptr_t>(a->p);
            return true;
        case ArgKind::Double: {
            const double d = a->d;
            if (std::isnan(d))
                *bits = 0;
            else if (d >= 9.2233720368547758e18)
                *bits = static_cast<uint64_t>(INT64_MAX);
            else if (d <= -9.2233720368547758e18)
                *bits = static_cast<uint64_t>(INT64_MIN);
            else
                *bits = static_cast<uint64_t>(static_cast<int64_t>(d));
            return true;
        }
        default:
            return false;
    }
}

int BitsOf(Size size) {
    switch (size) {
        case Size::Char:
            return 8;
        case Size::Short:
            return 16;
        case Size::LongLong:
        case Size::Size:
            return 64;
        default:
            return 32;  // int, and long, which is 32-bit on Windows
    }
}

int ClampStar(int64_t v) {
    if (v > kMaxWidth) return kMaxWidth;
    if (v < -kMaxWidth) return -kMaxWidth;
    return static_cast<int>(v);
}

void Pad(Sink& out, const Field& field, size_t length, bool before) {
    if (field.width > 0 && static_cast<size_t>(field.width) > length && field.left != before) {
        out.Fill(field.zero && before ? u'0' : u' ', static_cast<size_t>(field.width) - length);
    }
}

void EmitInteger(Sink& out, const Field& field, char16_t conv, uint64_t bits) {
    const int nbits = BitsOf(field.size);
    const bool isSigned = conv == u'd' || conv == u'i';
    bool negative = false;
    uint64_t magnitude;
    if (nbits < 64) bits &= (uint64_t{1} << nbits) - 1;
    if (isSigned) {
        int64_t v;
        if (nbits < 64 && (bits >> (nbits - 1)) & 1)
            v = static_cast<int64_t>(bits | ~((uint64_t{1} << nbits) - 1));
        else
            v = static_cast<int64_t>(bits);
        negative = v < 0;
        magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    } else {
        magnitude = bits;
    }

    const unsigned base = conv == u'o' ? 8 : (conv == u'x' || conv == u'X') ? 16 : 10;
    if (base == 10 && field.precision < 0 && !field.plus && !field.space) {
        // The plain %d and %u of every log line: written in place when there is nothing to pad.
        const size_t digitCount = DecimalDigits(magnitude);
        const size_t length = digitCount + (negative ? 1 : 0);
        if (static_cast<size_t>(field.width) <= length) {
            if (char16_t* at = out.Reserve(length)) {
                if (negative) at[0] = u'-';
                WriteDecimal(at + length, magnitude);
                out.Advance(length);
                return;
            }
        }
    }
    constexpr size_t kDigits = 24;
    char16_t digits[kDigits];
    size_t n = 0;
    if (base == 10) {
        if (magnitude != 0) {
            n = DecimalDigits(magnitude);
            WriteDecimal(digits + kDigits, magnitude);
        }
    } else {
        const char* digitsOf = conv == u'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        const unsigned shift = base == 16 ? 4 : 3;
        for (uint64_t m = magnitude; m; m >>= shift)
            digits[kDigits - 1 - n++] = static_cast<unsigned char>(digitsOf[m & (base - 1)]);
    }
    if (field.precision != 0 && n == 0) digits[kDigits - 1 - n++] = u'0';
    const char16_t* digitStart = digits + (kDigits - n);

    char16_t prefix[2];
    size_t prefixLength = 0;
    if (isSigned) {
        if (negative)
            prefix[prefixLength++] = u'-';
        else if (field.plus)
            prefix[prefixLength++] = u'+';
        else if (field.space)
            prefix[prefixLength++] = u' ';
    } else if (field.alt && base == 16 && magnitude != 0) {
        prefix[prefixLength++] = u'0';
        prefix[prefixLength++] = conv;
    }
    size_t zeros = field.precision > 0 && static_cast<size_t>(field.precision) > n ? field.precision - n : 0;
    if (field.alt && base == 8 && zeros == 0 && (n == 0 || digitStart[0] != u'0')) zeros = 1;

    const size_t body = prefixLength + zeros + n;
    Field padding = field;
    padding.zero = field.zero && !field.left && field.precision < 0;
    if (!padding.zero) Pad(out, padding, body, true);
    out.Append(prefix, prefixLength);
    if (padding.zero) Pad(out, padding, body, true);
    out.Fill(u'0', zeros);
    out.Append(digitStart, n);
    Pad(out, padding, body, false);
}

void EmitPointer(Sink& out, const Field& field, uint64_t bits) {
    constexpr size_t kUnits = 16;
    char16_t local[kUnits];
    const bool inPlace = static_cast<size_t>(field.width) <= kUnits;
    char16_t* at = inPlace ? out.Reserve(kUnits) : nullptr;
    char16_t* digits = at ? at : local;
    for (size_t i = kUnits; i > 0; i -= 2, bits >>= 8) {
        const size_t pair = static_cast<size_t>(bits & 0xFF) * 2;
        digits[i - 2] = kDigitPairs.upperHex[pair];
        digits[i - 1] = kDigitPairs.upperHex[pair + 1];
    }
    if (at) {
        out.Advance(kUnits);
        return;
    }
    Field padding = field;
    padding.zero = false;
    Pad(out, padding, kUnits, true);
    out.Append(local, kUnits);
    Pad(out, padding, kUnits, false);
}

size_t BoundedLength(const char16_t* s, size_t max) {
    size_t n = 0;
    while (n < max && s[n]) ++n;
    return n;
}

// A text of length units, or of up to length units ending at a terminator.
void EmitWide(Sink& out, const Field& field, const char16_t* s, size_t length, bool terminated) {
    static const char16_t kNull[] = u"(null)";
    if (!s) {
        s = kNull;
        length = 6;
        terminated = false;
    }
    if (field.precision < 0 && field.width == 0) {
        if (terminated)
            out.AppendUntil<0>(s, length);
        else
            out.Append(s, length);
        return;
    }
    const size_t max = field.precision >= 0 && static_cast<size_t>(field.precision) < length
                           ? static_cast<size_t>(field.precision)
                           : length;
    const size_t n = terminated ? BoundedLength(s, max) : max;
    Pad(out, field, n, true);
    out.Append(s, n);
    Pad(out, field, n, false);
}

void EmitNarrow(Sink& out, const Field& field, const char* s, size_t length, bool terminated) {
    if (!s) {
        EmitWide(out, field, nullptr, 0, false);
        return;
    }
    // A precision counts characters: the bytes are walked one character (one byte, or a lead and
    // a trail byte of code page 936) at a time, and no byte beyond the last shown one is read.
    const size_t limit = field.precision >= 0 ? static_cast<size_t>(field.precision) : FormatArg::npos;
    const auto ended = [&](size_t at) { return at >= length || (terminated && s[at] == 0); };
    size_t n = 0;
    bool ascii = true;
    for (size_t characters = 0; characters < limit && !ended(n); ++characters) {
        const unsigned char b = static_cast<unsigned char>(s[n]);
        ++n;
        ascii = ascii && b < 0x80;
        const bool lead = b > 0x80 && b < 0xFF;
        if (lead && !ended(n)) ++n;
    }
    const size_t max = field.precision >= 0 ? static_cast<size_t>(field.precision) : FormatArg::npos;
    if (ascii) {
        const size_t shown = n < max ? n : max;
        Pad(out, field, shown, true);
        out.AppendAscii(s, shown);
        Pad(out, field, shown, false);
        return;
    }
    const std::u16string wide = win::MultiByteToWide(win::CP_ACP, std::string_view(s, n));
    Field asWide = field;
    asWide.precision = -1;
    const size_t shown = wide.size() < max ? wide.size() : max;
    EmitWide(out, asWide, wide.data(), shown, false);
}

void EmitChar(Sink& out, const Field& field, bool narrow, uint64_t bits) {
    char16_t c;
    if (narrow) {
        const unsigned char byte = static_cast<unsigned char>(bits & 0xFF);
        if (byte < 0x80) {
            c = byte;
        } else {
            const char b = static_cast<char>(byte);
            const std::u16string wide = win::MultiByteToWide(win::CP_ACP, std::string_view(&b, 1));
            c = wide.size() == 1 ? wide[0] : char16_t(0xFFFD);
        }
    } else {
        c = static_cast<char16_t>(bits & 0xFFFF);
    }
    Field padding = field;
    padding.precision = -1;
    Pad(out, padding, 1, true);
    out.Put(c);
    Pad(out, padding, 1, false);
}

void EmitFloat(Sink& out, const Field& field, char16_t conv, double value) {
    char format[16];
    size_t f = 0;
    format[f++] = '%';
    if (field.plus) format[f++] = '+';
    if (field.space) format[f++] = ' ';
    if (field.alt) format[f++] = '#';
    format[f++] = '.';
    format[f++] = '*';
    format[f++] = static_cast<char>(conv);
    format[f] = 0;
    int precision = field.precision < 0 ? 6 : field.precision;
    if (precision > kMaxFloatPrecision) precision = kMaxFloatPrecision;
    char text[512];  // 309 integer digits of the largest double, 64 decimals, sign and point
    int n = std::snprintf(text, sizeof text, format, precision, value);
    if (n < 0) return;
    if (static_cast<size_t>(n) >= sizeof text) n = sizeof text - 1;
    const size_t length = static_cast<size_t>(n);
    const bool finite = std::isfinite(value);
    const size_t sign = (length && (text[0] == '-' || text[0] == '+' || text[0] == ' ')) ? 1 : 0;
    Field padding = field;
    padding.zero = field.zero && !field.left && finite;
    if (!padding.zero) Pad(out, padding, length, true);
    out.AppendAscii(text, sign);
    if (padding.zero) Pad(out, padding, length, true);
    out.AppendAscii(text + sign, length - sign);
    Pad(out, padding, length, false);
}

bool ReadDouble(const FormatArg* a, double* value) {
    if (!a) return false;
    switch (a->kind) {
        case ArgKind::Double:
            *value = a->d;
            return true;
        case ArgKind::Signed:
            *value = static_cast<double>(a->i);
            return true;
        case ArgKind::Unsigned:
            *value = static_cast<double>(a->u);
            return true;
        default:
            return false;
    }
}

// Reads "*" or digits at p; answers the number, clamped.
int ReadNumber(const char16_t*& p) {
    int64_t v = 0;
    while (*p >= u'0' && *p <= u'9') {
        if (v < kMaxWidth) v = v * 10 + (*p - u'0');
        ++p;
    }
    return v > kMaxWidth ? kMaxWidth : static_cast<int>(v);
}

// Reads the flags, width and precision of a conversion, taking "*" values from the arguments.
void ParseFieldPrefix(const char16_t*& p, Field& field, Arguments& arguments) {
    for (;; ++p) {
        if (*p == u'-')
            field.left = true;
        else if (*p == u'+')
            field.plus = true;
        else if (*p == u' ')
            field.space = true;
        else if (*p == u'#')
            field.alt = true;
        else if (*p == u'0')
            field.zero = true;
        else
            break;
    }
    if (*p == u'*') {
        ++p;
        const FormatArg* a = arguments.Next();
        if (IsInteger(a)) {
            const int w = ClampStar(
                a->kind == ArgKind::Signed ? a->i : static_cast<int64_t>(a->u > INT64_MAX ? INT64_MAX : a->u));
            if (w < 0) {
                field.left = true;
                field.width = -w;
            } else {
                field.width = w;
            }
        }
    } else {
        field.width = ReadNumber(p);
    }
    if (*p == u'.') {
        ++p;
        if (*p == u'*') {
            ++p;
            const FormatArg* a = arguments.Next();
            field.precision = 0;
            if (IsInteger(a)) {
                const int64_t v =
                    a->kind == ArgKind::Signed ? a->i : static_cast<int64_t>(a->u > INT64_MAX ? INT64_MAX : a->u);
                field.precision = v < 0 ? -1 : ClampStar(v);
            }
        } else {
            field.precision = ReadNumber(p);
        }
    }
}

}  // namespace

int FormatToArgs(char16_t* buffer, size_t capacity, const char16_t* format, const FormatArg* args, size_t count) {
    Sink out(buffer, capacity);
    if (!format) {
        out.Terminate();
        return 0;
    }
    Arguments arguments(args, count);
    const char16_t* p = format;
    while (*p) {
        if (*p != u'%') {
            p = out.AppendUntil<u'%'>(p);
            continue;
        }
        const char16_t* start = p++;
        Field field;
        // Flags, "*", digits and "." all sort at or below '9': a conversion letter straight
        // after the '%' (nearly every one) skips their parsing.
        if (*p <= u'9') ParseFieldPrefix(p, field, arguments);
        switch (*p) {
            case u'h':
                ++p;
                field.size = Size::Short;
                if (*p == u'h') {
                    ++p;
                    field.size = Size::Char;
                }
                break;
            case u'l':
                ++p;
                field.size = Size::Long;
                if (*p == u'l') {
                    ++p;
                    field.size = Size::LongLong;
                }
                break;
            case u'w':
                ++p;
                field.size = Size::Wide;
                break;
            case u'L':
                ++p;
                field.size = Size::LongDouble;
                break;
            case u'j':
            case u'z':
            case u't':
                ++p;
                field.size = Size::Size;
                break;
            case u'q':
                ++p;
                field.size = Size::LongLong;
                break;
            case u'I':
                ++p;
                if (p[0] == u'6' && p[1] == u'4') {
                    p += 2;
                    field.size = Size::LongLong;
                } else if (p[0] == u'3' && p[1] == u'2') {
                    p += 2;
                    field.size = Size::Default;
                } else {
                    field.size = Size::Size;
                }
                break;
            default:
                break;
        }
        const char16_t conv = *p;
        if (conv == 0) {
            // A format cut inside a conversion is shown as written.
            out.Append(start, static_cast<size_t>(p - start));
            break;
        }
        ++p;
        switch (conv) {
            case u'%':
                out.Put(u'%');
                break;
            case u'd':
            case u'i':
            case u'u':
            case u'o':
            case u'x':
            case u'X': {
                uint64_t bits;
                if (IntegerBits(arguments.Next(), &bits)) EmitInteger(out, field, conv, bits);
                break;
            }
            case u'p': {
                const FormatArg* a = arguments.Next();
                uint64_t bits = 0;
                if (a && (a->kind == ArgKind::Wide || a->kind == ArgKind::Narrow)) {
                    EmitPointer(out, field, reinterpret_cast<uintptr_t>(a->p));
                } else if (a && a->kind != ArgKind::Double && IntegerBits(a, &bits)) {
                    EmitPointer(out, field, bits);
                }
                break;
            }
            case u'c':
            case u'C': {
                const FormatArg* a = arguments.Next();
                const bool narrow =
                    conv == u'c' ? field.size == Size::Short : !(field.size == Size::Long || field.size == Size::Wide);
                if (IsInteger(a)) EmitChar(out, field, narrow, a->u);
                break;
            }
            case u's':
            case u'S': {
                // The argument's own type decides how it is read; the conversion only says what
                // the caller meant, so a narrow text under %s still prints right.
                const FormatArg* a = arguments.Next();
                if (!a) break;
                const bool terminated = a->length == FormatArg::npos || a->endsAtTerminator;
                if (a->kind == ArgKind::Wide)
                    EmitWide(out, field, a->ws, a->length, terminated);
                else if (a->kind == ArgKind::Narrow)
                    EmitNarrow(out, field, a->ns, a->length, terminated);
                else if (a->kind == ArgKind::Pointer && a->p == nullptr)
                    EmitWide(out, field, nullptr, 0, false);
                break;
            }
            case u'e':
            case u'E':
            case u'f':
            case u'F':
            case u'g':
            case u'G':
            case u'a':
            case u'A': {
                double value;
                if (ReadDouble(arguments.Next(), &value)) EmitFloat(out, field, conv, value);
                break;
            }
            case u'n':
                // Writing through an argument is never done; the argument is passed over.
                arguments.Next();
                break;
            default:
                // Unknown conversions are shown as written and take no argument.
                out.Append(start, static_cast<size_t>(p - start));
                break;
        }
    }
    out.Terminate();
    return out.Result();
}

std::u16string FormatArgs(const char16_t* format, const FormatArg* args, size_t count) {
    char16_t stack[256];
    const int length = FormatToArgs(stack, sizeof stack / sizeof stack[0], format, args, count);
    if (length < static_cast<int>(sizeof stack / sizeof stack[0]))
        return std::u16string(stack, static_cast<size_t>(length));
    // A hostile format can ask for gigabytes of padding; the text is cut rather than allocated.
    const size_t kept = static_cast<size_t>(length) < kMaxFormatUnits ? static_cast<size_t>(length) : kMaxFormatUnits;
    std::u16string text(kept + 1, u'\0');
    FormatToArgs(&text[0], text.size(), format, args, count);
    text.resize(kept);
    return text;
}

}  // namespace crt
