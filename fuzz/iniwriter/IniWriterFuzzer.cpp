// Input: one byte of flags (bit 0: delete the key, bit 1: delete the section, bit 2: narrow
// writer), one byte each for the lengths of section, key and value (UTF-8), those three, then the
// existing file's bytes.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/kernel32/CodePage.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/NoCase.h"
#include "platform/winfile/ProfileString.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace {

constexpr const char16_t* kPath = u"C:\\Lumora\\Config.ini";
constexpr uint32_t kBig = 1 << 20;

// C: on a temporary folder with the hall in C:\Lumora, for the whole run.
void SetUpDrive() { static win::ScopedTempDrive drive; }

std::vector<std::u16string> List(const char16_t* section) {
    static std::vector<char16_t> buffer(kBig);
    const uint32_t n = win::GetPrivateProfileStringW(section, nullptr, u"", buffer.data(), kBig, kPath);
    std::vector<std::u16string> names;
    for (uint32_t i = 0; i < n;) {
        std::u16string name(buffer.data() + i);
        i += static_cast<uint32_t>(name.size()) + 1;
        names.push_back(std::move(name));
    }
    return names;
}

std::u16string Value(const std::u16string& section, const std::u16string& key) {
    static std::vector<char16_t> buffer(kBig);
    const uint32_t n = win::GetPrivateProfileStringW(section.c_str(), key.c_str(), u"\x1", buffer.data(), kBig, kPath);
    return std::u16string(buffer.data(), n);
}

// Every (section, key) as the reader finds it, by folded names.
std::map<std::pair<std::u16string, std::u16string>, std::u16string> Snapshot() {
    std::map<std::pair<std::u16string, std::u16string>, std::u16string> all;
    for (const auto& section : List(nullptr)) {
        for (const auto& key : List(section.c_str())) {
            all.emplace(std::make_pair(win::FoldCaseCopy(section), win::FoldCaseCopy(key)), Value(section, key));
        }
    }
    return all;
}

std::vector<uint8_t> Bytes() {
    std::vector<uint8_t> bytes;
    win::ReadFileBytes(kPath, bytes);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpDrive();
    if (size < 4) return 0;
    const uint8_t flags = data[0];
    const size_t ls = data[1], lk = data[2], lv = data[3];
    if (4 + ls + lk + lv > size) return 0;
    const char* text = reinterpret_cast<const char*>(data + 4);
    const std::string section8(text, ls), key8(text + ls, lk), value8(text + ls + lk, lv);
    const uint8_t* file = data + 4 + ls + lk + lv;
    const size_t fileSize = size - 4 - ls - lk - lv;
    // Names are handed over as terminated texts; a NUL in the file would split names apart.
    for (size_t i = 0; i < fileSize; ++i) {
        if (file[i] == 0) return 0;
    }
    if (section8.find('\0') != std::string::npos || key8.find('\0') != std::string::npos ||
        value8.find('\0') != std::string::npos) {
        return 0;
    }
    if (!win::WriteFileBytes(kPath, file, fileSize)) abort();
    const std::vector<uint8_t> before = Bytes();
    const auto entries = Snapshot();

    const std::u16string section = win::Utf8ToUtf16(section8), key = win::Utf8ToUtf16(key8),
                         value = win::Utf8ToUtf16(value8);
    const bool deleteKey = flags & 1, deleteSection = flags & 2, narrow = flags & 4;
    const bool ok =
        narrow ? win::WritePrivateProfileStringA(section8.c_str(), deleteSection ? nullptr : key8.c_str(),
                                                 deleteKey ? nullptr : value8.c_str(), "C:\\Lumora\\Config.ini")
               : win::WritePrivateProfileStringW(section.c_str(), deleteSection ? nullptr : key.c_str(),
                                                 deleteKey ? nullptr : value.c_str(), kPath);
    win::TakeDebugOutput();
    if (!ok) {
        if (Bytes() != before) abort();  // a refused write changes nothing
        return 0;
    }
    if (narrow) return 0;  // narrow names are bytes of the file; only the wide form is checked further

    const auto after = Snapshot();
    const std::u16string fs = win::FoldCaseCopy(section), fk = win::FoldCaseCopy(key);
    for (const auto& [name, old] : entries) {
        if (name.first == fs && (deleteSection || name.second == fk)) continue;
        auto it = after.find(name);
        if (it == after.end() || it->second != old) abort();  // another key lost or changed
    }
    if (!deleteSection && !deleteKey) {
        // The value as the file's encoding stores it, then trimmed and unquoted as a read gives it.
        std::u16string expected = value;
        const bool utf16 = before.size() >= 2 && before[0] == 0xFF && before[1] == 0xFE;
        const bool utf8 = before.size() >= 3 && before[0] == 0xEF && before[1] == 0xBB && before[2] == 0xBF;
        if (utf8) {
            expected = win::Utf8ToUtf16(win::Utf16ToUtf8(expected));
        } else if (!utf16) {
            expected = win::MultiByteToWide(win::CP_ACP, win::WideToMultiByte(win::CP_ACP, expected));
        }
        while (!expected.empty() && (expected.front() == u' ' || expected.front() == u'\t')) expected.erase(0, 1);
        while (!expected.empty() && (expected.back() == u' ' || expected.back() == u'\t')) expected.pop_back();
        if (expected.size() >= 2 && (expected.front() == u'"' || expected.front() == u'\'') &&
            expected.back() == expected.front()) {
            expected = expected.substr(1, expected.size() - 2);
        }
        if (Value(section, key) != expected) abort();
    }
    return 0;
}
