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
#include "platform/crt/WideFormat.h"
#include "platform/kernel32/CodePage.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/NoCase.h"
#include "platform/winfile/ProfileString.h"

namespace files {
namespace {

// INI files of the hall are small; anything far larger is not one of them.
constexpr size_t kMaxTextFileBytes = size_t{16} << 20;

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

// Decodes what was read; nullopt (logged) when it is too large, an empty text for a file of
// 3 bytes or fewer.
std::optional<std::u16string> DecodeRead(const char16_t* path, const std::vector<uint8_t>& bytes, int32_t& encoding,
                                         const FailureLog& log) {
    encoding = kEncodingAnsi;
    if (bytes.size() > kMaxTextFileBytes) {
        log.Error(crt::Format(u"TINIFileManipulate::LoadTextFile %s is too large (%llu bytes)", path,
                              static_cast<unsigned long long>(bytes.size())));
        return std::nullopt;
    }
    if (bytes.size() <= 3) return std::u16string();
    encoding = DetectTextEncoding(bytes.data(), bytes.size());
    return Decode(bytes, encoding);
}

bool IsMissing(const char16_t* path) { return win::GetFileAttributesW(path) == win::INVALID_FILE_ATTRIBUTES; }

// Reads and decodes; nullopt (logged) when the file exists but cannot be used, an empty text for a
// missing file or one of 3 bytes or fewer.
std::optional<std::u16string> ReadText(const char16_t* path, int32_t& encoding, const FailureLog& log) {
    encoding = kEncodingAnsi;
    std::vector<uint8_t> bytes;
    if (!win::ReadFileBytes(path, bytes)) {
        if (IsMissing(path)) return std::u16string();
        log.Error(crt::Format(u"TINIFileManipulate::LoadTextFile cannot read %s", path));
        return std::nullopt;
    }
    return DecodeRead(path, bytes, encoding, log);
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// Only blanks and tabs between the line's start and pos.
bool AtLineStart(const std::u16string& t, size_t pos) {
    while (pos > 0 && IsBlank(t[pos - 1])) --pos;
    return pos == 0 || IsBreak(t[pos - 1]);
}

inline char16_t Fold(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
    return win::FoldCase(c);
}

// First place at or after from where the folded text appears, ending before end.
size_t FindNoCase(const std::u16string& t, std::u16string_view what, size_t from, size_t end) {
    if (what.size() > end) return std::u16string::npos;
    const std::u16string folded = win::FoldCaseCopy(what);
    if (folded.empty()) return from <= end ? from : std::u16string::npos;
    for (size_t pos = from; pos + folded.size() <= end; ++pos) {
        if (Fold(t[pos]) != folded[0]) continue;
        size_t i = 1;
        while (i < folded.size() && Fold(t[pos + i]) == folded[i]) ++i;
        if (i == folded.size()) return pos;
    }
    return std::u16string::npos;
}

struct ValueSpan {
    size_t begin;
    size_t length;
};

// Every value the reader could answer for the key, in the order it would try them; it takes the
// first that is not empty and fits. The order does not depend on the buffer's size, so a kept
// file can keep this list too.
std::vector<ValueSpan> FindValues(const std::u16string& t, std::u16string_view section, std::u16string_view key) {
    std::vector<ValueSpan> values;
    const std::u16string header = u"[" + std::u16string(section) + u"]";
    size_t pos = 0;
    size_t body = std::u16string::npos;
    while ((pos = FindNoCase(t, header, pos, t.size())) != std::u16string::npos) {
        if (AtLineStart(t, pos)) {
            body = pos + header.size();
            break;
        }
        ++pos;
    }
    if (body == std::u16string::npos) return values;
    size_t end = body;
    for (; end < t.size(); ++end) {
        if (t[end] == u'[' && AtLineStart(t, end)) break;
    }
    size_t from = body;
    while ((pos = FindNoCase(t, key, from, end)) != std::u16string::npos) {
        from = pos + 1;
        if (!AtLineStart(t, pos)) continue;
        size_t p = pos + key.size();
        while (p < end && IsBlank(t[p])) ++p;
        if (p >= end || t[p] != u'=') continue;
        ++p;
        while (p < end && IsBlank(t[p])) ++p;
        size_t e = p;
        while (e < end && !IsBreak(t[e])) ++e;
        while (e > p && IsBlank(t[e - 1])) --e;
        values.push_back(ValueSpan{p, e - p});
    }
    return values;
}

// Decoded files kept for the reader until the file changes on disk, the profile writer writes,
// or the file layer is remapped. The file stays open, so checking it costs one call and no walk
// of its path.
struct KeptFile {
    std::u16string path;
    win::FileChangeWatch watch;
    uint32_t writeGeneration = 0;
    uint32_t layerGeneration = 0;
    std::u16string text;
    std::unordered_map<std::u16string, std::vector<ValueSpan>> answers;
};

constexpr size_t kMaxKeptFiles = 64;
constexpr size_t kMaxKeptAnswers = 4096;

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
        auto it = cache.files.find(std::u16string(path));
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

// Reads and decodes the file for keeping; null when there is no text (missing, short, bad file).
std::shared_ptr<KeptFile> LoadKept(std::u16string_view path, const FailureLog& log) {
    // Generations first, so a write made while reading is seen at the next call.
    auto kept = std::make_shared<KeptFile>();
    kept->path.assign(path);
    kept->writeGeneration = win::GetProfileWriteGeneration();
    kept->layerGeneration = win::GetFileLayerGeneration();
    std::vector<uint8_t> bytes;
    if (!kept->watch.Open(path) || !kept->watch.ReadAll(bytes, kMaxTextFileBytes + 1)) {
        if (!IsMissing(kept->path.c_str())) {
            log.Error(crt::Format(u"TINIFileManipulate::LoadTextFile cannot read %s", kept->path.c_str()));
        }
        return nullptr;
    }
    int32_t encoding = kEncodingAnsi;
    auto text = DecodeRead(kept->path.c_str(), bytes, encoding, log);
    if (!text || text->empty()) return nullptr;
    kept->text = std::move(*text);
    return kept;
}

void InsertLocked(TextCache& cache, const std::shared_ptr<KeptFile>& kept) {
    if (cache.files.size() >= kMaxKeptFiles) cache.files.clear();
    cache.files[kept->path] = kept;
    cache.last = kept;
}

// Copies the first value that is not empty and fits; the cache's lock is held.
int32_t AnswerLocked(KeptFile& kept, const std::u16string& question, const char16_t* section, const char16_t* key,
                     char16_t* buffer, size_t size) {
    auto it = kept.answers.find(question);
    if (it == kept.answers.end()) {
        if (kept.answers.size() >= kMaxKeptAnswers) kept.answers.clear();
        it = kept.answers.emplace(question, FindValues(kept.text, section, key)).first;
    }
    for (const ValueSpan& v : it->second) {
        if (v.length == 0 || v.length >= size) continue;  // skipped: a later line may still match
        std::memcpy(buffer, kept.text.data() + v.begin, v.length * sizeof(char16_t));
        buffer[v.length] = 0;
        return 1;
    }
    return 0;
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
    std::u16string joined;
    std::u16string_view full = path;
    if (IsRelativePath(path)) {
        joined = MakeHostPath(full);
        full = joined;
    }
    // One question text per thread, reused, so a kept answer is found without allocating.
    thread_local std::u16string question;
    question.clear();
    for (const char16_t* p = section; *p; ++p) question.push_back(Fold(*p));
    question.push_back(u'\0');
    for (const char16_t* p = key; *p; ++p) question.push_back(Fold(*p));

    auto& cache = Cache();
    {
        std::lock_guard<std::mutex> guard(cache.lock);
        if (KeptFile* kept = FindValidLocked(cache, full)) return AnswerLocked(*kept, question, section, key, buffer, size);
    }
    auto kept = LoadKept(full, log);
    if (!kept) return 0;
    std::lock_guard<std::mutex> guard(cache.lock);
    InsertLocked(cache, kept);
    return AnswerLocked(*kept, question, section, key, buffer, size);
}

int32_t ReadProfileString(const char16_t* path, const char16_t* section, const char16_t* key, char16_t* buffer,
                          size_t size, const char16_t* defaultValue, const FailureLog& log) {
    if (ReadProfileString(path, section, key, buffer, size, log)) return 1;
    CopyCut(defaultValue, buffer, size);
    return 0;
}

int64_t ReadProfileInt64(const char16_t* path, const char16_t* section, const char16_t* key, int64_t defaultValue,
                         const FailureLog& log) {
    char16_t text[512];
    if (!ReadProfileString(path, section, key, text, 512, log)) return defaultValue;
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
    if (negative) return magnitude == (uint64_t{1} << 63) ? std::numeric_limits<int64_t>::min()
                                                           : -static_cast<int64_t>(magnitude);
    return static_cast<int64_t>(magnitude);
}

bool WriteProfileString(const char16_t* path, const char16_t* section, const char16_t* key, const char16_t* value,
                        const FailureLog& log) {
    if (!path || !*path || !section) {
        log.Error(u"TINIFileManipulate::WriteProfileString without a file or section");
        return false;
    }
    const std::u16string full = FullPath(path);
    if (!CreateUtf8FileIfMissing(full.c_str())) {
        log.Error(crt::Format(u"TINIFileManipulate::WriteProfileString cannot create %s", full.c_str()));
        return false;
    }
    // The wide writer stores the entry in the file's own encoding: UTF-8 in a UTF-8 file, code
    // page 936 in a file without a mark, and UTF-16 in a UTF-16 file, where going through 936
    // would turn every character outside it into '?'.
    if (!win::WritePrivateProfileStringW(section, key, value, full.c_str())) {
        log.Error(crt::Format(u"TINIFileManipulate::WriteProfileString failed for [%s] in %s", section, full.c_str()));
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
