#include "core/files/FileOperator.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/crt/WideFormat.h"
#include "platform/kernel32/CodePage.h"
#include "platform/winfile/FileSystem.h"

namespace files {

bool CreateUtf8FileIfMissing(const char16_t* path) {
    if (!path || !*path) return false;
    static const uint8_t kMark[3] = {0xEF, 0xBB, 0xBF};
    std::vector<uint8_t> bytes;
    // Only the size matters here: anything longer than the mark is left as it is.
    const win::ReadResult read = win::ReadFileBytesLimited(path, bytes, sizeof kMark);
    if (read == win::ReadResult::Ok && bytes.empty()) {
        // An empty file (left by a writer killed in the middle, or made by hand) would make every
        // later write store code page 936: it gets the mark as a new file would.
        return win::WriteFileBytes(path, kMark, sizeof kMark) || win::FileExists(path);
    }
    if (read != win::ReadResult::Missing) return win::FileExists(path);
    // Created only when nothing is there, so a file another writer made meanwhile is kept.
    return win::CreateNewFileBytes(path, kMark, sizeof kMark) || win::FileExists(path);
}

int32_t DetectTextEncoding(const uint8_t* bytes, size_t length) {
    if (!bytes) return kEncodingAnsi;
    if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return kEncodingUtf8;
    if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return kEncodingUtf16;
    return kEncodingAnsi;
}

std::u16string DecodeTextBytes(const std::vector<uint8_t>& bytes, int32_t& encoding) {
    encoding = kEncodingAnsi;
    if (bytes.size() <= 3) return std::u16string();
    encoding = DetectTextEncoding(bytes.data(), bytes.size());
    if (encoding == kEncodingUtf16) {
        const size_t count = (bytes.size() - 2) / 2;  // an odd last byte holds no whole unit
        std::u16string text(count, u'\0');
        for (size_t i = 0; i < count; ++i) {
            text[i] = static_cast<char16_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
        }
        return text;
    }
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    if (encoding == kEncodingUtf8) return win::Utf8ToUtf16(std::string_view(begin + 3, bytes.size() - 3));
    return win::MultiByteToWide(win::CP_ACP, std::string_view(begin, bytes.size()));
}

// INI files of the hall are small; the profile writer refuses the same files, so it never grows
// one that the reader would refuse.
void LogTextFileTooLarge(const char16_t* path, uint64_t size, const FailureLog& log) {
    log.Error(crt::Format(u"TINIFileManipulate::LoadTextFile %s is too large (%llu bytes)", path,
                          static_cast<unsigned long long>(size)));
}

int32_t GetFileEncoding(const char16_t* path) {
    if (!path || !*path) return -1;
    std::vector<uint8_t> bytes;
    if (!win::ReadFileBytes(path, bytes)) return -1;
    if (bytes.size() < 3) return kEncodingAnsi;
    return DetectTextEncoding(bytes.data(), 3);
}

int32_t CopyPathChecked(char16_t* destination, size_t size, const char16_t* source, const FailureLog& log) {
    const size_t length = source ? std::char_traits<char16_t>::length(source) : 0;
    if (!destination || !source || size < 1 || length >= size) {
        // The pointer and the lengths only, as for any copied text: a path may name a user's files.
        log.Error(
            crt::Format(u"StringCheck Fail: Pointer:%p Len:%d(%d)\n", static_cast<const void*>(source), length, size));
        return 0;
    }
    std::memmove(destination, source, (length + 1) * sizeof(char16_t));
    return 1;
}

bool IsRelativePath(const char16_t* path) {
    if (!path) return false;
    std::u16string_view p(path);
    return p.find(u':') == std::u16string_view::npos && (p.empty() || p.front() != u'\\');
}

}  // namespace files
