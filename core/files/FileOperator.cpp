#include "core/files/FileOperator.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/crt/WideFormat.h"
#include "platform/winfile/FileSystem.h"

namespace files {

bool CreateUtf8FileIfMissing(const char16_t* path) {
    if (!path || !*path) return false;
    if (win::FileExists(path)) return true;
    static const uint8_t kMark[3] = {0xEF, 0xBB, 0xBF};
    // Created only when nothing is there, so a file another writer made meanwhile is kept.
    return win::CreateNewFileBytes(path, kMark, sizeof kMark) || win::FileExists(path);
}

int32_t DetectTextEncoding(const uint8_t* bytes, size_t length) {
    if (!bytes) return kEncodingAnsi;
    if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return kEncodingUtf8;
    if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return kEncodingUtf16;
    return kEncodingAnsi;
}

int32_t GetFileEncoding(const char16_t* path) {
    if (!path || !*path) return -1;
    std::vector<uint8_t> bytes;
    if (!win::ReadFileBytes(path, bytes)) return -1;
    if (bytes.size() < 3) return kEncodingAnsi;
    return DetectTextEncoding(bytes.data(), 3);
}

int32_t CopyPathChecked(char16_t* destination, size_t size, const char16_t* source, const FailureLog& log) {
    if (!destination || !source || size < 1) return 0;
    const size_t length = std::char_traits<char16_t>::length(source);
    if (length >= size) {
        log.Error(crt::Format(u"StringCheck Fail: Pointer:%p Len:%d(%d)\n", static_cast<const void*>(destination),
                              length, size));
        log.Error(source);
        return 0;
    }
    std::copy(source, source + length + 1, destination);
    return 1;
}

bool IsRelativePath(const char16_t* path) {
    if (!path) return false;
    std::u16string_view p(path);
    return p.find(u':') == std::u16string_view::npos && (p.empty() || p.front() != u'\\');
}

}  // namespace files
