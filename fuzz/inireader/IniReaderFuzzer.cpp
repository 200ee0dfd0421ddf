// Input: one byte choosing the buffer size, one byte each for the lengths of section and key
// (UTF-8), the section, the key, then the file's bytes. Checks that nothing crashes, that an
// answer fits its buffer, that the kept text answers exactly as a fresh load does, and that the
// index built while decoding UTF-8 line by line answers as the scan of the whole decoded text.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/IniTextIndex.h"
#include "core/files/TINIFileManipulate.h"
#include "platform/kernel32/CodePage.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace {

constexpr const char16_t* kPath = u"C:\\Lumora\\Config.ini";

// C: on a temporary folder with the hall in C:\Lumora, for the whole run.
void SetUpDrive() { static win::ScopedTempDrive drive; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpDrive();
    if (size < 3) return 0;
    static const size_t kSizes[] = {1, 2, 3, 8, 64, 512, 4096};
    const size_t bufferSize = kSizes[data[0] % (sizeof kSizes / sizeof kSizes[0])];
    const size_t sectionLength = data[1], keyLength = data[2];
    if (3 + sectionLength + keyLength > size) return 0;
    const char* text = reinterpret_cast<const char*>(data + 3);
    const std::u16string section = win::Utf8ToUtf16(std::string(text, sectionLength));
    const std::u16string key = win::Utf8ToUtf16(std::string(text + sectionLength, keyLength));
    const uint8_t* file = data + 3 + sectionLength + keyLength;
    const size_t fileSize = size - 3 - sectionLength - keyLength;
    if (!win::WriteFileBytes(kPath, file, fileSize)) abort();

    std::u16string loaded;
    int32_t encoding = -1;
    if (files::LoadTextFile(kPath, loaded, encoding) != 1 || encoding < 0 || encoding > 2) abort();

    std::vector<char16_t> first(bufferSize, u'#'), second(bufferSize, u'#');
    const int32_t kept = files::ReadProfileString(kPath, section.c_str(), key.c_str(), first.data(), bufferSize);
    files::ClearTextFileCache();
    const int32_t fresh = files::ReadProfileString(kPath, section.c_str(), key.c_str(), second.data(), bufferSize);
    const int32_t again = files::ReadProfileString(kPath, section.c_str(), key.c_str(), second.data(), bufferSize);
    if (kept != fresh || fresh != again) abort();
    if (kept == 1) {
        // A found value always fits with its terminator (it may hold a NUL of the file itself).
        if (std::find(first.begin(), first.end(), u'\0') == first.end() || first != second) abort();
    } else if (std::count(first.begin(), first.end(), u'#') != static_cast<std::ptrdiff_t>(bufferSize)) {
        abort();  // a miss leaves the buffer alone
    }
    // Decoding line by line as the index goes gives the text and the answers of decoding whole.
    const std::string_view bytes(reinterpret_cast<const char*>(file), fileSize);
    const files::IniTextIndex lineByLine = files::IniTextIndex::FromUtf8(bytes);
    const files::IniTextIndex whole(win::Utf8ToUtf16(bytes));
    if (lineByLine.text() != whole.text() ||
        lineByLine.FindValues(section, key) != files::ScanIniValues(whole.text(), section, key)) {
        abort();
    }
    win::TakeDebugOutput();
    return 0;
}
