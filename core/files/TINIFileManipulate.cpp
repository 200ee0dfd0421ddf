#include "core/files/TINIFileManipulate.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/files/HostPath.h"
#include "platform/crt/WideFormat.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/ProfileString.h"

namespace files {
namespace {

bool IsMissing(const char16_t* path) { return win::GetFileAttributesW(path) == win::INVALID_FILE_ATTRIBUTES; }

// Reads and decodes; nullopt (logged) when the file exists but cannot be used, an empty text for a
// missing file or one of 3 bytes or fewer.
std::optional<std::u16string> ReadText(const char16_t* path, int32_t& encoding, const FailureLog& log) {
    encoding = kEncodingAnsi;
    std::vector<uint8_t> bytes;
    uint64_t size = 0;
    switch (win::ReadFileBytesLimited(path, bytes, win::kMaxTextFileBytes, &size)) {
        case win::ReadResult::Ok:
            return DecodeTextBytes(bytes, encoding);
        case win::ReadResult::Missing:
            return std::u16string();
        case win::ReadResult::TooLarge:
            LogTextFileTooLarge(path, size, log);
            return std::nullopt;
        case win::ReadResult::Failed:
            break;
    }
    if (IsMissing(path)) return std::u16string();  // an unmapped drive, say
    log.Error(crt::Format(u"TINIFileManipulate::LoadTextFile cannot read %s", path));
    return std::nullopt;
}

std::u16string FullPath(const char16_t* path) {
    if (IsRelativePath(path)) return MakeHostPath(path);
    return path;
}

}  // namespace

int32_t LoadTextFile(const char16_t* path, std::u16string& text, int32_t& encoding, const FailureLog& log) {
    text.clear();
    encoding = kEncodingAnsi;
    if (!path) return 0;
    auto read = ReadText(path, encoding, log);
    if (!read) return 0;
    text = std::move(*read);
    return 1;
}

int32_t ReadProfileString(const char16_t* path, const char16_t* section, const char16_t* key, char16_t* buffer,
                          size_t size, const FailureLog& log) {
    if (!path || !section || !key || !buffer || size == 0) return 0;
    return IniFileReader(path, log).ReadString(section, key, buffer, size);
}

int32_t ReadProfileString(const char16_t* path, const char16_t* section, const char16_t* key, char16_t* buffer,
                          size_t size, const char16_t* defaultValue, const FailureLog& log) {
    if (!path || !section || !key || !buffer || size == 0) {
        return IniFileReader(nullptr).ReadString(section, key, buffer, size, defaultValue);  // the default alone
    }
    return IniFileReader(path, log).ReadString(section, key, buffer, size, defaultValue);
}

int64_t ReadProfileInt64(const char16_t* path, const char16_t* section, const char16_t* key, int64_t defaultValue,
                         const FailureLog& log) {
    if (!path || !section || !key) return defaultValue;
    return IniFileReader(path, log).ReadInt64(section, key, defaultValue);
}

bool WriteProfileString(const char16_t* path, const char16_t* section, const char16_t* key, const char16_t* value,
                        const FailureLog& log) {
    if (!section) {
        log.Error(u"TINIFileManipulate::WriteProfileString without a file or section");
        return false;
    }
    const ProfileEntry entry{section, key, value};
    return WriteProfileEntries(path, &entry, 1, log);
}

bool WriteProfileEntries(const char16_t* path, const ProfileEntry* entries, size_t count, const FailureLog& log) {
    if (!path || !*path || (!entries && count > 0)) {
        log.Error(u"TINIFileManipulate::WriteProfileString without a file or section");
        return false;
    }
    const std::u16string full = FullPath(path);
    std::vector<win::ProfileEntryW> all;
    all.reserve(count);
    for (size_t i = 0; i < count; ++i)
        all.push_back(win::ProfileEntryW{entries[i].section, entries[i].key, entries[i].value});
    // A missing file is made holding the UTF-8 mark before the entries, in the same single write.
    // The wide writer stores each entry in the file's own encoding: UTF-8 in a UTF-8 file, code
    // page 936 in a file without a mark, and UTF-16 in a UTF-16 file, where going through 936
    // would turn every character outside it into '?'.
    if (!win::WritePrivateProfileEntriesW(all.data(), all.size(), full.c_str(), win::NewProfileFile::Utf8)) {
        log.Error(crt::Format(u"TINIFileManipulate::WriteProfileString failed for [%s] in %s",
                              count > 0 && entries[0].section ? entries[0].section : u"", full.c_str()));
        return false;
    }
    return true;
}

bool WriteProfileInt(const char16_t* path, const char16_t* section, const char16_t* key, int32_t value,
                     const FailureLog& log) {
    if (!key) {
        log.Error(u"TINIFileManipulate::WriteProfileInt without a key");
        return false;
    }
    const std::u16string text = crt::Format(u"%d", value);
    return WriteProfileString(path, section, key, text.c_str(), log);
}

void ClearTextFileCache() { IniFileReader::ForgetKeptFiles(); }

}  // namespace files
