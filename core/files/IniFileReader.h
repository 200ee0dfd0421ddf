#pragma once
// Answers several keys of one INI file from one version of it. The file is checked once, when
// the reader is made, and read only when it changed since it was last kept; the reads themselves
// ask the system nothing, and keys read together never mix two versions of a file that changes
// meanwhile.
//
//   files::IniFileReader config(path, log);
//   const int64_t tries = config.ReadInt64(u"Config", u"MaxConnTryTimes", 3);
//   char16_t name[64];
//   (void)config.ReadString(u"Config", u"Domain1", name, 64, u"");
//
// The answers are those of files::ReadProfileString and files::ReadProfileInt64, which read
// through a reader made for one key.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/files/FilesLog.h"

namespace files {

class IniTextIndex;

class IniFileReader {
public:
    // A relative path is taken from the hall's folder. A file that exists but cannot be read, or
    // is over win::kMaxTextFileBytes, is logged and gives no text.
    explicit IniFileReader(const char16_t* path, const FailureLog& log = FailureLog{});

    // False for a null path and for a missing, unreadable or short (3 bytes or fewer) file.
    bool HasText() const { return m_text != nullptr; }

    // 1 when found and copied; 0 otherwise (buffer untouched).
    int32_t ReadString(const char16_t* section, const char16_t* key, char16_t* buffer, size_t size) const;
    // Same, but when not found the default is copied (cut to fit) and 0 answered.
    int32_t ReadString(const char16_t* section, const char16_t* key, char16_t* buffer, size_t size,
                       const char16_t* defaultValue) const;
    // 1 with the whole first value that is not empty, however long; 0 otherwise (out untouched).
    int32_t ReadString(const char16_t* section, const char16_t* key, std::u16string& out) const;
    // The value read into a 512-character text, as a signed 64-bit decimal (leading blanks, a
    // sign, digits up to the first other character, saturating; 0 when there are none); the
    // default when the key is missing.
    int64_t ReadInt64(const char16_t* section, const char16_t* key, int64_t defaultValue) const;

    // Forgets every kept file (tests, and after the file layer was remapped).
    static void ForgetKeptFiles();

private:
    std::shared_ptr<const IniTextIndex> m_text;
};

}  // namespace files
