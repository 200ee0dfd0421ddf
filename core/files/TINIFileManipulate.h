#pragma once
// The module's own INI reader and its encoding-aware writer, mixed into classes as
// TINIFileManipulate<C>, with free forms in namespace files.
//
// The reader loads the whole file as text (UTF-16LE after FF FE, UTF-8 after EF BB BF, code page
// 936 otherwise), finds "[section]" and then "key" at a line start without regard to case, and
// copies the value after "=". No comment or quote handling. Decoded files are kept, with their
// sections and keys indexed, until the file changes on disk or the profile writer writes, so
// repeated reads of one file stay cheap; each read checks the file once, so a caller that reads
// several keys in a row reads them through one files::IniFileReader (OpenIniReader), which checks
// once for all of them. Files over win::kMaxTextFileBytes are refused, as the profile writer
// refuses them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/files/FileOperator.h"
#include "core/files/FilesLog.h"
#include "core/files/IniFileReader.h"

namespace files {

// 0 for a null path; 1 with an empty text for a missing file or one of 3 bytes or fewer; 1 with
// the decoded text otherwise; 0 and a log line when the file cannot be read or is too large.
int32_t LoadTextFile(const char16_t* path, std::u16string& text, int32_t& encoding,
                     const FailureLog& log = FailureLog{});

// 1 when found and copied; 0 otherwise (buffer untouched). A relative path is taken from the
// hall's folder.
int32_t ReadProfileString(const char16_t* path, const char16_t* section, const char16_t* key, char16_t* buffer,
                          size_t size, const FailureLog& log = FailureLog{});
// Same, but when not found the default is copied (cut to fit) and 0 answered.
int32_t ReadProfileString(const char16_t* path, const char16_t* section, const char16_t* key, char16_t* buffer,
                          size_t size, const char16_t* defaultValue, const FailureLog& log = FailureLog{});
// Reads the value into a 512-character text and converts it as a signed 64-bit decimal (leading
// blanks, a sign, digits up to the first other character; 0 when there are none); the default
// when the key is missing.
int64_t ReadProfileInt64(const char16_t* path, const char16_t* section, const char16_t* key, int64_t defaultValue,
                         const FailureLog& log = FailureLog{});
// The text of a value ReadProfileInt64 reads (it takes values shorter than kProfileIntChars), and
// that value's conversion.
constexpr size_t kProfileIntChars = 512;
int64_t ParseProfileInt64(const char16_t* text);

// Encoding-aware writer: a relative path is taken from the hall's folder; a missing file is first
// created holding the UTF-8 mark; a null key or value deletes the section or key; otherwise the
// value is stored in the file's own encoding (UTF-8 for a UTF-8 file, UTF-16 for a UTF-16 file,
// code page 936 for a file without a mark).
bool WriteProfileString(const char16_t* path, const char16_t* section, const char16_t* key, const char16_t* value,
                        const FailureLog& log = FailureLog{});
// "%d" of the value through the wide profile writer, after creating a missing file with the
// UTF-8 mark.
bool WriteProfileInt(const char16_t* path, const char16_t* section, const char16_t* key, int32_t value,
                     const FailureLog& log = FailureLog{});
// One entry of WriteProfileEntries, with WriteProfileString's meaning.
struct ProfileEntry {
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
};
// The entries written in order as WriteProfileString writes each, but the file is read once and
// replaced at most once (not at all when every value is already there): several settings changed
// together cost one write. False when any entry was refused; the others are written.
bool WriteProfileEntries(const char16_t* path, const ProfileEntry* entries, size_t count,
                         const FailureLog& log = FailureLog{});

// Forgets every decoded file (tests, and after the file layer was remapped).
void ClearTextFileCache();

}  // namespace files

template <class C = void>
class TINIFileManipulate {
public:
    int32_t LoadTextFile(const char16_t* path, std::u16string& text, int32_t& encoding) {
        return files::LoadTextFile(path, text, encoding, Log());
    }
    // For several keys of one file: one check of the file for all of them.
    files::IniFileReader OpenIniReader(const char16_t* path) { return files::IniFileReader(path, Log()); }
    int32_t ReadProfileString(const char16_t* path, const char16_t* section, const char16_t* key, char16_t* buffer,
                              size_t size) {
        return files::ReadProfileString(path, section, key, buffer, size, Log());
    }
    int32_t ReadProfileString(const char16_t* path, const char16_t* section, const char16_t* key, char16_t* buffer,
                              size_t size, const char16_t* defaultValue) {
        return files::ReadProfileString(path, section, key, buffer, size, defaultValue, Log());
    }
    int64_t ReadProfileInt64(const char16_t* path, const char16_t* section, const char16_t* key, int64_t defaultValue) {
        return files::ReadProfileInt64(path, section, key, defaultValue, Log());
    }
    bool WriteProfileString(const char16_t* path, const char16_t* section, const char16_t* key, const char16_t* value) {
        return files::WriteProfileString(path, section, key, value, Log());
    }
    bool WriteProfileInt(const char16_t* path, const char16_t* section, const char16_t* key, int32_t value) {
        return files::WriteProfileInt(path, section, key, value, Log());
    }

protected:
    ~TINIFileManipulate() = default;

private:
    files::FailureLog Log() {
        if constexpr (std::is_void_v<C>) {
            return files::FailureLog{};
        } else {
            return files::OwnerLog(static_cast<C*>(this));
        }
    }
};
