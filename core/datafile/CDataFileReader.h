#pragma once
// Reads a whole section-and-key text file (ANSI, UTF-8 or UTF-16) into memory and answers its
// strings and integers by section and key without regard to case. A caller that stores a file
// enciphered hands in its key (see DataFileCipher.h).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CDataFileReader {
public:
    enum Encoding : int32_t { kAnsi = 0, kUtf8 = 1, kUtf16 = 2 };
    static constexpr size_t kMaxPath = 259;
    // Larger files are refused, as a read buffer that cannot be allocated.
    static constexpr size_t kMaxFileSize = 64u * 1024u * 1024u;

    using LogSink = std::function<void(int32_t level, const std::u16string& line)>;

    CDataFileReader() = default;
    ~CDataFileReader();
    CDataFileReader(const CDataFileReader&) = delete;
    CDataFileReader& operator=(const CDataFileReader&) = delete;

    // 0 when read (a file that cannot be opened, an empty one or one of 3 bytes or less leaves no
    // entries); -1, with no entries, when its size cannot be taken (a folder, a file gone since),
    // its read buffer cannot be allocated (also above kMaxFileSize) or it cannot be read again
    // from its start. encodingHint is used for a file without byte-order mark (-1 ANSI); key is
    // null or an 8-bit key cut or space-filled to 16 bytes, kept in place of an earlier one.
    int32_t Load(const char16_t* path, uint32_t unused, int32_t encodingHint, const char* key);

    // Parses bytes already in memory as Load does after reading them (used by Load and by the fuzzer).
    void LoadBytes(std::vector<uint8_t> bytes, int32_t encodingHint, const char* key);

    // Characters copied: the value when present and not empty, else the default, cut to capacity - 1.
    uint32_t GetString(const char16_t* section, const char16_t* key, char16_t* buffer, uint32_t capacity,
                       const char16_t* defaultText) const;
    // True with the value's leading decimal number (low 32 bits of the number, saturated at 64
    // bits); false with the default stored when the value is absent or empty.
    bool GetInteger(const char16_t* section, const char16_t* key, uint32_t* out, uint32_t defaultValue) const;

    void SetLogSink(LogSink sink) { m_log = std::move(sink); }
    int32_t GetEncoding() const { return m_encoding; }
    bool HasByteOrderMark() const { return m_hasMark; }
    bool IsLoaded() const { return m_loaded; }
    size_t GetEntryCount() const { return m_entries.size(); }
    const std::u16string& GetPath() const { return m_path; }
    bool HasKey() const { return !m_key.empty(); }

    // Read buffers above this many bytes count as not allocatable.
    void SetAllocationLimitForTesting(size_t bytes) { m_allocationLimitForTesting = bytes; }

private:
    void Log(int32_t level, const std::u16string& line) const;
    void Parse(std::u16string_view text);
    const std::u16string* Find(const char16_t* section, const char16_t* key) const;
    void ClearKey();
    void KeepKey(const char* key);
    // Logs the line with the path and answers -1.
    int32_t Fail(const std::u16string& line);

    std::u16string m_path;
    std::vector<uint8_t> m_key;  // empty, or exactly 16 bytes
    int32_t m_encoding = kAnsi;
    bool m_hasMark = false;
    bool m_loaded = false;
    std::map<std::u16string, std::u16string> m_entries;  // "section#key" in lower case -> value
    LogSink m_log;
    size_t m_allocationLimitForTesting = SIZE_MAX;
};
