#include "core/datafile/CDataFileReader.h"

#include <algorithm>
#include <new>
#include <optional>

#include "core/datafile/DataFileCipher.h"
#include "core/datafile/LeadingNumber.h"
#include "platform/kernel32/CodePage.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/NoCase.h"

namespace {

constexpr int32_t kLevelError = 40;

std::u16string EntryName(std::u16string_view section, std::u16string_view key) {
    std::u16string name;
    name.reserve(section.size() + key.size() + 1);
    for (char16_t c : section) name.push_back(win::FoldCase(c));
    name.push_back(u'#');
    for (char16_t c : key) name.push_back(win::FoldCase(c));
    return name;
}

std::u16string_view TrimSpaces(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    return text;
}

std::u16string Utf16FromBytes(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) text[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    return text;
}

}  // namespace

CDataFileReader::~CDataFileReader() { ClearKey(); }

void CDataFileReader::ClearKey() {
    std::fill(m_key.begin(), m_key.end(), uint8_t(0));
    m_key.clear();
}

void CDataFileReader::Log(int32_t level, const std::u16string& line) const {
    // A reader nobody gave a sink still reports, as the other file helpers do.
    if (m_log)
        m_log(level, line);
    else
        win::OutputDebugStringW(line.c_str());
}

void CDataFileReader::KeepKey(const char* key) {
    ClearKey();
    if (!key) return;
    const size_t given = std::char_traits<char>::length(key);
    m_key.assign(DataFileCipher::kKeySize, uint8_t(' '));
    std::copy(key, key + std::min(given, DataFileCipher::kKeySize), m_key.begin());
}

int32_t CDataFileReader::Fail(const std::u16string& line) {
    Log(kLevelError, line + m_path);
    return -1;
}

int32_t CDataFileReader::Load(const char16_t* path, uint32_t, int32_t encodingHint, const char* key) {
    m_entries.clear();
    m_loaded = false;
    const std::u16string_view full = path ? std::u16string_view(path) : std::u16string_view();
    m_path.assign(full.substr(0, std::min(full.size(), kMaxPath)));
    // The key of an earlier file goes before anything else can fail.
    KeepKey(key);

    if (m_path.empty() || win::GetFileAttributesW(m_path.c_str()) == win::INVALID_FILE_ATTRIBUTES) {
        Log(kLevelError, u"CDataFileReader::Load cannot open " + m_path);
        m_encoding = kUtf8;
        m_hasMark = true;
        m_loaded = true;
        return 0;
    }
    // Something of that name exists; without a regular file's size (a folder, or a file gone
    // since) there is nothing to read.
    const std::optional<win::FileStamp> stamp = win::GetFileStamp(m_path);
    if (!stamp) return Fail(u"CDataFileReader::Load cannot take the size of ");
    if (stamp->size == 0) {
        m_loaded = true;
        return 0;
    }
    // The size is checked before anything is read.
    if (stamp->size > kMaxFileSize) return Fail(u"CDataFileReader::Load file too large: ");
    if (stamp->size > m_allocationLimitForTesting) return Fail(u"CDataFileReader::Load cannot allocate for ");
    std::vector<uint8_t> bytes;
    bool read = false;
    try {
        read = win::ReadFileBytes(m_path, bytes);
    } catch (const std::bad_alloc&) {
        return Fail(u"CDataFileReader::Load cannot allocate for ");
    }
    // The file was there a moment ago: it vanished, or cannot be read from its start again.
    if (!read) return Fail(u"CDataFileReader::Load cannot read back ");
    if (bytes.size() > kMaxFileSize) return Fail(u"CDataFileReader::Load file too large: ");
    LoadBytes(std::move(bytes), encodingHint, key);
    return 0;
}

void CDataFileReader::LoadBytes(std::vector<uint8_t> bytes, int32_t encodingHint, const char* key) {
    m_entries.clear();
    KeepKey(key);
    if (bytes.empty()) {
        m_loaded = true;
        return;
    }

    if (!m_key.empty()) {
        std::vector<uint8_t> plain(bytes.size(), 0);
        size_t length = 0;
        if (DataFileCipher::Decipher(bytes.data(), bytes.size(), m_key.data(), plain.data(), plain.size(), &length)) {
            plain.resize(length);
            bytes.swap(plain);
        } else {
            // Not enciphered with this key: the bytes are read as they are.
            Log(kLevelError, u"CDataFileReader::Load decipher failed, reading the file as it is");
        }
    }

    const size_t size = bytes.size();
    size_t skip = 0;
    m_hasMark = false;
    if (size >= 3 && bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf) {
        m_encoding = kUtf8;
        m_hasMark = true;
        skip = 3;
    } else if (size >= 2 && bytes[0] == 0xff && bytes[1] == 0xfe) {
        m_encoding = kUtf16;
        m_hasMark = true;
        skip = 2;
    } else {
        m_encoding = encodingHint == -1 ? kAnsi : encodingHint;
    }
    if (size <= 3) {
        m_loaded = true;
        return;
    }

    const uint8_t* data = bytes.data() + skip;
    const size_t length = size - skip;
    std::u16string text;
    switch (m_encoding) {
        case kAnsi:
            text = win::MultiByteToWide(win::CP_ACP, std::string_view(reinterpret_cast<const char*>(data), length));
            break;
        case kUtf8:
            text = win::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), length));
            break;
        case kUtf16:
            text = Utf16FromBytes(data, length);
            break;
        default:
            Log(kLevelError, u"CDataFileReader::Load unknown encoding hint");
            break;
    }
    Parse(text);
    m_loaded = true;
}

void CDataFileReader::Parse(std::u16string_view text) {
    const size_t nul = text.find(u'\0');
    if (nul != std::u16string_view::npos) text = text.substr(0, nul);

    std::u16string section;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) end = text.size();
        std::u16string_view line = text.substr(start, end - start);
        start = end + 1;

        while (!line.empty() && line.front() == u' ') line.remove_prefix(1);
        if (line.empty()) continue;
        const char16_t first = line.front();
        if (first == u'#' || first == u';' || first == u'=') continue;
        if (first == u'[') {
            const size_t close = line.find(u']');
            if (close != std::u16string_view::npos) section.assign(line.substr(1, close - 1));
            continue;
        }
        const size_t equals = line.find(u'=');
        if (equals == std::u16string_view::npos) continue;
        std::u16string_view key = line.substr(0, equals);
        while (!key.empty() && key.back() == u' ') key.remove_suffix(1);
        m_entries[EntryName(section, key)] = std::u16string(TrimSpaces(line.substr(equals + 1)));
    }
}

const std::u16string* CDataFileReader::Find(const char16_t* section, const char16_t* key) const {
    if (!section || !key) return nullptr;
    const auto it = m_entries.find(EntryName(section, key));
    return it == m_entries.end() ? nullptr : &it->second;
}

uint32_t CDataFileReader::GetString(const char16_t* section, const char16_t* key, char16_t* buffer, uint32_t capacity,
                                    const char16_t* defaultText) const {
    if (!buffer || capacity == 0) return 0;
    const std::u16string* value = Find(section, key);
    std::u16string_view chosen;
    if (value && !value->empty())
        chosen = *value;
    else if (defaultText)
        chosen = defaultText;
    const size_t n = std::min<size_t>(chosen.size(), capacity - 1);
    std::copy(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(n), buffer);
    buffer[n] = 0;
    return static_cast<uint32_t>(n);
}

bool CDataFileReader::GetInteger(const char16_t* section, const char16_t* key, uint32_t* out,
                                 uint32_t defaultValue) const {
    if (!out) return false;
    *out = defaultValue;
    const std::u16string* value = Find(section, key);
    if (!value || value->empty()) return false;
    // The value as read into a 32-character buffer, then the low 32 bits of its leading number.
    *out = LeadingNumber::Low32(std::u16string_view(*value).substr(0, 31));
    return true;
}
