#include "core/files/IniFileReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/files/FileOperator.h"
#include "core/files/HostPath.h"
#include "core/files/IniTextIndex.h"
#include "core/files/TINIFileManipulate.h"
#include "platform/crt/WideFormat.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/ProfileString.h"

namespace files {
namespace {

// A file whose decoded, indexed text is kept for the readers until the file changes on disk, the
// profile writer writes, or the file layer is remapped, under the path string its callers give.
// The file and its folder stay open, so a check costs one call and a reload walks no path.
struct KeptFile {
    std::mutex lock;      // held while the file is checked or read again
    std::u16string path;  // as the caller gave it, relative or not
    win::FileChangeWatch watch;
    bool opened = false;           // the watch was opened once, so it can reopen the file
    uint32_t writeGeneration = 0;  // of the text kept
    uint32_t layerGeneration = 0;  // also covers a relative path's hall folder
    std::shared_ptr<const IniTextIndex> text;
};

constexpr size_t kMaxKeptFiles = 64;
// A file that changes while it is read is read again, a few times at most.
constexpr int kReadAttempts = 3;

struct KeptFiles {
    std::mutex lock;
    std::unordered_map<std::u16string, std::shared_ptr<KeptFile>> files;
    std::shared_ptr<KeptFile> last;  // most callers read one file many times in a row
};

KeptFiles& Kept() {
    static KeptFiles kept;
    return kept;
}

std::shared_ptr<KeptFile> FindOrAdd(std::u16string_view path) {
    auto& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.lock);
    if (kept.last && kept.last->path == path) return kept.last;
    thread_local std::u16string key;  // reused, so a look-up allocates nothing
    key.assign(path);
    auto it = kept.files.find(key);
    if (it == kept.files.end()) {
        if (kept.files.size() >= kMaxKeptFiles) kept.files.clear();
        auto file = std::make_shared<KeptFile>();
        file->path = key;
        it = kept.files.emplace(key, std::move(file)).first;
    }
    kept.last = it->second;
    return it->second;
}

bool IsMissing(const char16_t* path) { return win::GetFileAttributesW(path) == win::INVALID_FILE_ATTRIBUTES; }

// Why an existing file gave no bytes, for the log; nothing for a missing one.
void LogUnreadable(const char16_t* path, const FailureLog& log) {
    if (IsMissing(path)) return;
    const auto stamp = win::GetFileStamp(path);
    if (stamp && stamp->size > win::kMaxTextFileBytes) {
        LogTextFileTooLarge(path, stamp->size, log);
        return;
    }
    log.Error(crt::Format(u"TINIFileManipulate::LoadTextFile cannot read %s", path));
}

std::shared_ptr<const IniTextIndex> Index(const std::vector<uint8_t>& bytes) {
    if (bytes.size() <= 3) return nullptr;
    if (DetectTextEncoding(bytes.data(), bytes.size()) == kEncodingUtf8) {
        const char* begin = reinterpret_cast<const char*>(bytes.data());
        return std::make_shared<const IniTextIndex>(
            IniTextIndex::FromUtf8(std::string_view(begin + 3, bytes.size() - 3)));
    }
    int32_t encoding = kEncodingAnsi;
    std::u16string text = DecodeTextBytes(bytes, encoding);
    if (text.empty()) return nullptr;
    return std::make_shared<const IniTextIndex>(std::move(text));
}

// The file's current text, checked once; null when there is none (missing, short, bad file).
std::shared_ptr<const IniTextIndex> CurrentText(const char16_t* path, const FailureLog& log) {
    const std::shared_ptr<KeptFile> kept = FindOrAdd(path);
    std::lock_guard<std::mutex> guard(kept->lock);
    // Generations first, so a write made while reading is seen at the next call.
    const uint32_t writeGeneration = win::GetProfileWriteGeneration();
    const uint32_t layerGeneration = win::GetFileLayerGeneration();
    const bool sameLayer = kept->opened && kept->layerGeneration == layerGeneration;
    if (kept->text && sameLayer && kept->writeGeneration == writeGeneration && kept->watch.Unchanged())
        return kept->text;
    kept->text.reset();
    kept->writeGeneration = writeGeneration;
    kept->layerGeneration = layerGeneration;
    const std::u16string full = IsRelativePath(path) ? MakeHostPath(path) : std::u16string(path);
    std::vector<uint8_t> bytes;
    bool read = false;
    for (int attempt = 0; attempt < kReadAttempts && !read; ++attempt) {
        // After the first open the file is opened again through its kept folder.
        const bool opened = kept->opened && (attempt > 0 || sameLayer) ? kept->watch.Reopen() : kept->watch.Open(full);
        kept->opened = true;
        if (!opened) break;
        read = kept->watch.ReadAll(bytes, win::kMaxTextFileBytes);
    }
    if (!read) {
        LogUnreadable(full.c_str(), log);
        return nullptr;
    }
    kept->text = Index(bytes);
    return kept->text;
}

void CopyCut(const char16_t* text, char16_t* buffer, size_t size) {
    if (!buffer || size == 0) return;
    const size_t length = text ? std::min(std::char_traits<char16_t>::length(text), size - 1) : 0;
    if (length) std::memcpy(buffer, text, length * sizeof(char16_t));
    buffer[length] = 0;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

IniFileReader::IniFileReader(const char16_t* path, const FailureLog& log) {
    if (path) m_text = CurrentText(path, log);
}

int32_t IniFileReader::ReadString(const char16_t* section, const char16_t* key, char16_t* buffer, size_t size) const {
    if (!m_text || !section || !key || !buffer || size == 0) return 0;
    const char16_t* text = m_text->text().data();
    // The first value that is not empty and fits.
    return m_text->VisitValues(section, key,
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

int32_t IniFileReader::ReadString(const char16_t* section, const char16_t* key, std::u16string& out) const {
    if (!m_text || !section || !key) return 0;
    const std::u16string& text = m_text->text();
    return m_text->VisitValues(section, key,
                               [&](size_t begin, size_t length) {
                                   if (length == 0) return false;
                                   out.assign(text, begin, length);
                                   return true;
                               })
               ? 1
               : 0;
}

int32_t IniFileReader::ReadString(const char16_t* section, const char16_t* key, char16_t* buffer, size_t size,
                                  const char16_t* defaultValue) const {
    if (ReadString(section, key, buffer, size)) return 1;
    CopyCut(defaultValue, buffer, size);
    return 0;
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

int64_t IniFileReader::ReadInt64(const char16_t* section, const char16_t* key, int64_t defaultValue) const {
    char16_t text[512];
    if (!ReadString(section, key, text, 512)) return defaultValue;
    return ParseProfileInt64(text);
}

void IniFileReader::ForgetKeptFiles() {
    auto& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.lock);
    kept.files.clear();
    kept.last.reset();
}

}  // namespace files
