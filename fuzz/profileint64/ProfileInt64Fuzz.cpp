// Input: byte 0 picks the key asked for and the default, the rest is the file's bytes. The number
// read agrees with a plain model of the value text (blanks, a sign, digits, saturated at the ends
// of the 64-bit range), the default comes back exactly when no value is found, and the reader
// answers the same on the kept file as on a fresh load.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "core/files/TINIFileManipulate.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace {

constexpr const char16_t* kPath = u"C:\\Lumora\\Config.ini";

void Check(bool condition) {
    if (!condition) std::abort();
}

// C: on a temporary folder with the hall in C:\Lumora, for the whole run.
void SetUpDrive() { static win::ScopedTempDrive drive; }

// Wide arithmetic, so the model cannot share the reader's overflow mistakes.
int64_t Model(const char16_t* text) {
    size_t i = 0;
    while (text[i] == u' ' || text[i] == u'\t') ++i;
    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+') negative = text[i++] == u'-';
    __int128 value = 0;
    const __int128 top = negative ? -static_cast<__int128>(std::numeric_limits<int64_t>::min())
                                  : static_cast<__int128>(std::numeric_limits<int64_t>::max());
    for (; text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        if (value > top) value = top;
    }
    return static_cast<int64_t>(negative ? -value : value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpDrive();
    if (size < 1) return 0;
    static const char16_t* const kKeys[] = {u"FaceID", u"faceid", u"IsEverSetFace", u"", u"Face ID"};
    static const char16_t* const kSections[] = {u"FaceInfo", u"faceinfo", u"", u"Face]Info"};
    static const int64_t kDefaults[] = {-1, 0, std::numeric_limits<int64_t>::min(),
                                        std::numeric_limits<int64_t>::max()};
    const char16_t* key = kKeys[data[0] % 5];
    const char16_t* section = kSections[(data[0] / 5) % 4];
    const int64_t fallback = kDefaults[(data[0] / 20) % 4];
    if (!win::WriteFileBytes(kPath, data + 1, size - 1)) std::abort();
    files::ClearTextFileCache();

    char16_t text[512];
    const bool found = files::ReadProfileString(kPath, section, key, text, 512) == 1;
    const int64_t fresh = files::ReadProfileInt64(kPath, section, key, fallback);
    Check(found ? fresh == Model(text) : fresh == fallback);
    // Once more on the kept file, and the default is never taken for a found value.
    Check(files::ReadProfileInt64(kPath, section, key, fallback) == fresh);
    if (found) Check(files::ReadProfileInt64(kPath, section, key, fallback ^ 1) == fresh);
    Check(files::ReadProfileInt64(nullptr, section, key, fallback) == fallback);
    return 0;
}
