/*
 * Converts between UTF-16 and bytes in UTF-8 or code page 936, replacing what cannot be converted
 * and carrying on. MultiByteToWide and WideToMultiByte choose the path by code page: UTF-8 is
 * handled by hand, while 936 deals with ASCII and the euro sign itself and gives the rest to iconv
 * one character at a time. Both encoders walk their text through ForEachCodePoint, so they treat
 * surrogates alike. The iconv descriptors belong to a thread, so conversions on different threads
 * need no lock.
 */
#include "platform/kernel32/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace win {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsAnsi(uint32_t codePage) {
    return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP || codePage == CP_GBK;
}

// Splits the code point into groups of six bits below a lead byte that tells the length. U+4E2D
// gives 0xE0 | 4, 0x80 | 0x38 and 0x80 | 0x2D, that is E4 B8 AD. It checks nothing: the caller
// must pass no surrogate and nothing above U+10FFFF, which ForEachCodePoint ensures.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Walks UTF-16 by code point; an unpaired surrogate comes out as the given replacement.
template <class Emit>
void ForEachCodePoint(std::u16string_view text, uint32_t replacement, Emit emit) {
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t c = text[i];
        // A high surrogate counts only with a low one right behind it. D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600, and the low half is then skipped.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            emit(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u), i, 2);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // Uses up one unit only, so whatever follows a lone half is read afresh.
            emit(replacement, i, 1);
        } else {
            emit(c, i, 1);
        }
    }
}

// One iconv descriptor per thread and direction, opened on first use: opening costs far more
// than a short conversion.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (Valid()) iconv_close(m_cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    // iconv_open reports failure as -1, not as null.
    bool Valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        return m_cd;
    }

private:
    iconv_t m_cd;
};

iconv_t GbkDecoder() {
    // Naming the byte order keeps iconv from putting a byte order mark before the text.
    thread_local IconvHandle handle("UTF-16LE", "CP936");
    // A failed open is not tried again on this thread; the handle stays invalid and the callers
    // write replacements.
    return handle.Valid() ? handle.Get() : reinterpret_cast<iconv_t>(-1);
}

iconv_t GbkEncoder() {
    thread_local IconvHandle handle("CP936", "UTF-16LE");
    return handle.Valid() ? handle.Get() : reinterpret_cast<iconv_t>(-1);
}

std::u16string GbkToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    // ASCII passes straight through; only runs with high bytes go to iconv.
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        if (b == 0x80) {  // the euro sign of Windows 936, which GBK in iconv lacks
            out.push_back(0x20AC);
            ++i;
            continue;
        }
        if (b == 0xFF) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        iconv_t cd = GbkDecoder();
        // Without a decoder each such byte is replaced by itself. A lead byte at the end of the
        // text has no trail byte to go with it.
        if (cd == reinterpret_cast<iconv_t>(-1) || i + 1 >= bytes.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // One double-byte character at a time keeps a bad pair from swallowing its neighbours.
        char in[2] = {bytes[i], bytes[i + 1]};
        char16_t unit[2] = {0, 0};
        char* inPtr = in;
        size_t inLeft = 2;
        char* outPtr = reinterpret_cast<char*>(unit);
        size_t outLeft = sizeof unit;
        const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        const size_t produced = (sizeof unit - outLeft) / 2;
        if (rc == static_cast<size_t>(-1) || inLeft != 0 || produced == 0) {
            // The lead byte is bad with this trail byte; the trail byte is read again on its own.
            out.push_back(kReplacement);
            // Steps over one byte, not two: D6 20 gives U+FFFD and then the space.
            ++i;
            continue;
        }
        for (size_t k = 0; k < produced; ++k) {
            char16_t u;
            std::memcpy(&u, reinterpret_cast<char*>(unit) + k * 2, 2);
            out.push_back(u);
        }
        i += 2;
    }
    return out;
}

std::string Utf16ToGbk(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    // An unpaired surrogate arrives as '?', which then takes the ASCII path.
    ForEachCodePoint(text, '?', [&](uint32_t cp, size_t, size_t) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
            return;
        }
        // Mirrors the decoder, so the euro sign survives a round trip.
        if (cp == 0x20AC) {
            out.push_back(static_cast<char>(0x80));
            return;
        }
        iconv_t cd = GbkEncoder();
        // A code point above U+FFFF gives one '?' for its two units, without asking iconv.
        if (cd == reinterpret_cast<iconv_t>(-1) || cp > 0xFFFF) {
            out.push_back('?');
            return;
        }
        const char16_t unit = static_cast<char16_t>(cp);
        char in[2];
        std::memcpy(in, &unit, 2);
        char bytes[8];
        char* inPtr = in;
        size_t inLeft = 2;
        char* outPtr = bytes;
        size_t outLeft = sizeof bytes;
        const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // An unchanged outLeft means that nothing was written; without this test the character
        // would vanish without a trace.
        if (rc == static_cast<size_t>(-1) || inLeft != 0 || outLeft == sizeof bytes) {
            out.push_back('?');
            return;
        }
        out.append(bytes, sizeof bytes - outLeft);
    });
    return out;
}

}  // namespace

bool IsValidCodePage(uint32_t codePage) { return IsAnsi(codePage) || codePage == CP_UTF8; }

size_t Utf8ToUtf16Into(std::string_view bytes, char16_t* out) {
    const size_t n = bytes.size();
    size_t i = 0;
    char16_t* const start = out;
    auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    while (i < n) {
        // Runs of ASCII eight bytes at a time: most text of the hall's files is.
        for (uint64_t word; i + 8 <= n; i += 8, out += 8) {
            std::memcpy(&word, bytes.data() + i, 8);
            // One high bit among the eight bytes sends the block to the code below, which handles
            // a single character before a block is tried again.
            if (word & 0x8080808080808080ull) break;
            // Takes the lowest byte of the word first, which is the first byte of the text on a
            // little-endian machine.
            for (int k = 0; k < 8; ++k) out[k] = static_cast<char16_t>((word >> (8 * k)) & 0xFF);
        }
        // The blocks may have used up the text exactly, and at(i) would then read past its end.
        if (i == n) break;
        const unsigned char b = at(i);
        if (b < 0x80) {
            *out++ = b;
            ++i;
            continue;
        }
        // Sequence length and the allowed range of the second byte (no overlongs, no surrogates,
        // nothing above U+10FFFF); a bad sequence gives one U+FFFD for its longest valid start.
        size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        // C0 and C1 could only spell ASCII in two bytes, so they keep len at 0, as do stray
        // continuation bytes and F5 to FF.
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            // E0 with a second byte below A0 would stay under U+0800; ED with one above 9F would
            // give D800 to DFFF.
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            // F0 needs at least 90 to reach U+10000, and F4 may go no further than 8F to end at
            // U+10FFFF.
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        }
        if (len == 0) {
            *out++ = kReplacement;
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: for E4 the mask is 0xFF >> 4 = 0x0F, so cp
        // starts as 4.
        uint32_t cp = b & (0xFF >> (len + 1));
        size_t k = 1;
        for (; k < len; ++k) {
            if (i + k >= n) break;
            const unsigned char c = at(i + k);
            const unsigned char low = k == 1 ? lo : 0x80, high = k == 1 ? hi : 0xBF;
            if (c < low || c > high) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (k < len) {
            *out++ = kReplacement;
            // k counts the bytes accepted, at least the lead byte, so the loop moves on and the
            // byte that did not fit is read again. F0 9F 98 before an 'a' skips three bytes, gives
            // one U+FFFD and then the 'a'.
            i += k;
            continue;
        }
        if (cp < 0x10000) {
            *out++ = static_cast<char16_t>(cp);
        } else {
            // For U+1F600 this leaves 0xF600: the upper ten bits 0x3D give D83D, the lower ten
            // 0x200 give DE00.
            cp -= 0x10000;  // four bytes, two units
            *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
        i += len;
    }
    return static_cast<size_t>(out - start);
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
    // Sized for the worst case, pure ASCII with one unit per byte, then cut to what was written.
    std::u16string out(bytes.size(), u'\0');
    out.resize(Utf8ToUtf16Into(bytes, out.data()));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // Three bytes per unit is the most there can be, as a surrogate pair takes four for its two
    // units.
    out.reserve(text.size() * 3);
    ForEachCodePoint(text, 0xFFFD, [&](uint32_t cp, size_t, size_t) { AppendUtf8(out, cp); });
    return out;
}

std::u16string MultiByteToWide(uint32_t codePage, std::string_view bytes) {
    if (codePage == CP_UTF8) return Utf8ToUtf16(bytes);
    if (IsAnsi(codePage)) return GbkToUtf16(bytes);
    // An empty input gives the same answer, so IsValidCodePage is what tells the two apart.
    return {};
}

std::string WideToMultiByte(uint32_t codePage, std::u16string_view text) {
    if (codePage == CP_UTF8) return Utf16ToUtf8(text);
    if (IsAnsi(codePage)) return Utf16ToGbk(text);
    return {};
}

}  // namespace win
