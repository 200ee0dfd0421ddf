#pragma once
// File helpers mixed into the module's classes (FileOperator<C>) and their free forms in
// namespace files. Paths are wide Windows paths; sizes are in characters with the terminator.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/files/FilesLog.h"

namespace files {

// Byte-order marks as the module names them.
enum TextEncoding : int32_t {
    kEncodingAnsi = 0,   // no mark: code page 936
    kEncodingUtf8 = 1,   // EF BB BF
    kEncodingUtf16 = 2,  // FF FE
};

// Creates a file holding only EF BB BF when the path is non-empty and no file exists; an existing
// empty file counts as missing and gets the mark. True when the file exists afterwards.
bool CreateUtf8FileIfMissing(const char16_t* path);
// 1 for EF BB BF, 2 for FF FE, else 0.
int32_t DetectTextEncoding(const uint8_t* bytes, size_t length);
// The bytes of a text file as wide text by their mark: the UTF-16 units after FF FE (an odd last
// byte dropped), UTF-8 after EF BB BF, code page 936 otherwise; encoding gets the mark's kind. An
// empty text (encoding 0) for 3 bytes or fewer.
std::u16string DecodeTextBytes(const std::vector<uint8_t>& bytes, int32_t& encoding);
// The line the text readers log for a file over win::kMaxTextFileBytes.
void LogTextFileTooLarge(const char16_t* path, uint64_t size, const FailureLog& log);
// -1 for an empty path or a file that cannot be opened, 0 below 3 bytes, else the mark's kind.
int32_t GetFileEncoding(const char16_t* path);
// Copies a path that fits (length below size) and answers 1; else 0 and a log line naming the
// source's pointer and the lengths, never the text (null arguments included).
int32_t CopyPathChecked(char16_t* destination, size_t size, const char16_t* source,
                        const FailureLog& log = FailureLog{});
// True for a path without ':' that does not start with a backslash.
bool IsRelativePath(const char16_t* path);

}  // namespace files

template <class C = void>
class FileOperator {
public:
    bool CreateUtf8FileIfMissing(const char16_t* path) { return files::CreateUtf8FileIfMissing(path); }
    static int32_t DetectTextEncoding(const uint8_t* bytes, size_t length) {
        return files::DetectTextEncoding(bytes, length);
    }
    int32_t GetFileEncoding(const char16_t* path) { return files::GetFileEncoding(path); }
    int32_t CopyPathChecked(char16_t* destination, size_t size, const char16_t* source) {
        return files::CopyPathChecked(destination, size, source, Log());
    }
    static bool IsRelativePath(const char16_t* path) { return files::IsRelativePath(path); }

protected:
    ~FileOperator() = default;

private:
    files::FailureLog Log() {
        if constexpr (std::is_void_v<C>) {
            return files::FailureLog{};
        } else {
            return files::OwnerLog(static_cast<C*>(this));
        }
    }
};
