#include "core/files/TINIFileManipulate.h"

#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/files/HostPath.h"
#include "core/files/IniTextIndex.h"
#include "platform/crt/WideFormat.h"
#include "platform/kernel32/CodePage.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/ProfileString.h"

namespace files {
namespace {

std::u16string Decode(const std::vector<uint8_t>& bytes, int32_t encoding) {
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

// An empty text for a file of 3 bytes or fewer.
std::u16string DecodeRead(const std::vector<uint8_t>& bytes, int32_t& encoding) {
    encoding = kEncodingAnsi;
    if (bytes.size() <= 3) return std::u16string();
    encoding = DetectTextEncoding(bytes.data(), bytes.size());
    return Decode(bytes, encoding);
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

bool IsMissing(const char16_t* path) { return win::GetFileAttributesW(path) == win::INVALID_FILE_ATTRIBUTES; }

// INI files of the hall are small; the profile writer refuses the same files, so it never grows
// one that the reader would refuse.
void LogTooLarge(const char16_t* path, uint64_t size, const FailureLog& log) {
    log.Error(crt::Format(u"TINIFileManipulate::LoadTextFile %s is too large (%llu bytes)", path,
                          static_cast<unsigned long long>(size)));
}

// Why an existing file gave no bytes, for the log; nothing for a missing one.
void LogUnreadable(const char16_t* path, const FailureLog& log) {
    if (IsMissing(path)) return;
    const auto stamp = win::GetFileStamp(path);
    if (stamp && stamp->size > win::kMaxTextFileBytes) {
        LogTooLarge(path, stamp->size, log);
        return;
    }
    log.Error(crt::Format(u"TINIFileManipulate::LoadTextFile cannot read %s", path));
}

// Reads and decodes; nullopt (logged) when the file exists but cannot be used, an empty text for a
// missing file or one of 3 bytes or fewer.
std::optional<std::u16string> ReadText(const char16_t* path, int32_t& encoding, const FailureLog& log) {
    encoding = kEncodingAnsi;
    std::vector<uint8_t> bytes;
    uint64_t size = 0;
    switch (win::ReadFileBytesLimited(path, bytes, win::kMaxTextFileBytes, &size)) {
        case win::ReadResult::Ok:
            return DecodeRead(bytes, encoding);
        case win::ReadResult::Missing:
            return std::u16string();
        case win::ReadResult::TooLarge:
            LogTooLarge(path, size, log);
            return std::nullopt;
        case win::ReadResult::Failed:
            break;
    }
    if (IsMissing(path)) return std::u16string();  // an unmapped drive, say
    log.Error(crt::Format(u"TINIFileManipulate::LoadTextFile cannot read %s", path));
    return std::nullopt;
}

// Decoded files kept for the reader until the file changes on disk, the profile writer writes,
// or the file layer is remapped, each under the path string its callers give. The file stays
// open, so checking it costs one call and no walk of its path; its text is indexed once, so a
// question costs a look-up and no walk of the text.
struct KeptFile {
    std::u16string path;  // as the caller gave it, relative or not
    win::FileChangeWatch watch;
    uint32_t writeGeneration = 0;
    uint32_t layerGeneration = 0;  // also covers a relative path's hall folder
    IniTextIndex index;
};

constexpr size_t kMaxKeptFiles = 64;

struct TextCache {
    std::mutex lock;
    std::unordered_map<std::u16string, std::shared_ptr<KeptFile>> files;
    std::shared_ptr<KeptFile> last;  // most callers read one file many times in a row
};

TextCache& Cache() {
    static TextCache cache;
    return cache;
}

bool StillValid(const KeptFile& kept) {
    return kept.writeGeneration == win::GetProfileWriteGeneration() &&
           kept.layerGeneration == win::GetFileLayerGeneration() && kept.watch.Unchanged();
}

// The kept file of that path while it is still valid; the cache's lock is held.
KeptFile* FindValidLocked(TextCache& cache, std::u16string_view path) {
    std::shared_ptr<KeptFile> found;
    if (cache.last && cache.last->path == path) {
        found = cache.last;
    } else {
        thread_local std::u16string key;  // reused, so a look-up allocates nothing
        key.assign(path);
        auto it = cache.files.find(key);
        if (it == cache.files.end()) return nullptr;
        found = it->second;
    }
    if (StillValid(*found)) {
        if (cache.last != found) cache.last = found;
        return found.get();
    }
    cache.files.erase(found->path);
    if (cache.last == found) cache.last.reset();
    return nullptr;
}

// Reads, decodes and indexes the file for keeping; null when there is no text (missing, short,
// bad file).
std::shared_ptr<KeptFile> LoadKept(std::u16string_view path, const std::u16string& full, const FailureLog& log) {
    // Generations first, so a write made while reading is seen at the next call.
    auto kept = std::make_shared<KeptFile>();
    kept->path.assign(path);
    kept->writeGeneration = win::GetProfileWriteGeneration();
    kept->layerGeneration = win::GetFileLayerGeneration();
    std::vector<uint8_t> bytes;
    if (!kept->watch.Open(full) || !kept->watch.ReadAll(bytes, win::kMaxTextFileBytes)) {
        LogUnreadable(full.c_str(), log);
        return nullptr;
    }
    int32_t encoding = kEncodingAnsi;
    std::u16string text = DecodeRead(bytes, encoding);
    if (text.empty()) return nullptr;
    kept->index = IniTextIndex(std::move(text));
    return kept;
}

void InsertLocked(TextCache& cache, const std::shared_ptr<KeptFile>& kept) {
    if (cache.files.size() >= kMaxKeptFiles) cache.files.clear();
    cache.files[kept->path] = kept;
    cache.last = kept;
}

// Copies the first value that is not empty and fits; the cache's lock is held.
int32_t AnswerLocked(const KeptFile& kept, std::u16string_view section, std::u16string_view key, char16_t* buffer,
                     size_t size) {
    const char16_t* text = kept.index.text().data();
    return kept.index.VisitValues(section, key,
                                  [&](size_t begin, size_t length) {
                                      if (length == 0 || length >= size)
                                          return false;  // skipped: a later line may still match
                                      std::memcpy(buffer, text + begin, length * sizeof(char16_t));
                                      buffer[length] = 0;
                                      return true;
                                  })
               ? 1
               : 0;
}

std::u16string FullPath(const char16_t* path) {
    if (IsRelativePath(path)) return MakeHostPath(path);
    return path;
}

void CopyCut(const char16_t* text, char16_t* buffer, size_t size) {
    if (!buffer || size == 0) return;
    const size_t length = text ? std::min(std::char_traits<char16_t>::length(text), size - 1) : 0;
    if (length) std::memcpy(buffer, text, length * sizeof(char16_t));
    buffer[length] = 0;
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
    auto& cache = Cache();
    {
        std::lock_guard<std::mutex> guard(cache.lock);
        if (KeptFile* kept = FindValidLocked(cache, path)) return AnswerLocked(*kept, section, key, buffer, size);
    }
    auto kept = LoadKept(path, FullPath(path), log);
    if (!kept) return 0;
    std::lock_guard<std::mutex> guard(cache.lock);
    InsertLocked(cache, kept);
    return AnswerLocked(*kept, section, key, buffer, size);
}

int32_t ReadProfileString(const char16_t* path, const char16_t* section, const char16_t* key, char16_t* buffer,
                          size_t size, const char16_t* defaultValue, const FailureLog& log) {
    if (ReadProfileString(path, section, key, buffer, size, log)) return 1;
    CopyCut(defaultValue, buffer, size);
    return 0;
}

int64_t ReadProfileInt64(const char16_t* path, const char16_t* section, const char16_t* key, int64_t defaultValue,
                         const FailureLog& log) {
    char16_t text[kProfileIntChars];
    if (!ReadProfileString(path, section, key, text, kProfileIntChars, log)) return defaultValue;
    return ParseProfileInt64(text);
}

int64_t ParseProfileInt64(const char16_t* text) {
    if (!text) return 0;
    size_t i = 0;
    while (IsBlank(text[i])) ++i;
    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+') negative = text[i++] == u'-';
    uint64_t magnitude = 0;
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    for (; text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const uint64_t digit = static_cast<uint64_t>(text[i] - u'0');
        magnitude = (magnitude > (limit - digit) / 10) ? limit : magnitude * 10 + digit;  // saturates
    }
    if (negative)
        return magnitude == (uint64_t{1} << 63) ? std::numeric_limits<int64_t>::min()
                                                : -static_cast<int64_t>(magnitude);
    return static_cast<int64_t>(magnitude);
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

void ClearTextFileCache() {
    std::lock_guard<std::mutex> guard(Cache().lock);
    Cache().files.clear();
    Cache().last.reset();
}

}  // namespace files
