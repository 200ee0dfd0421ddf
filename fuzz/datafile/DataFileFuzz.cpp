// Data files from disk are outside data: any bytes, with and without a key, in every encoding hint.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/datafile/CDataFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int32_t hint = static_cast<int32_t>(data[0] % 4) - 1;  // -1, 0, 1, 2
    const bool withKey = (data[0] & 0x80) != 0;
    std::vector<uint8_t> bytes(data + 1, data + size);
    CDataFileReader reader;
    // The key of the enciphered seed, so that the deciphered text is reached.
    reader.LoadBytes(bytes, hint, withKey ? "shortkey10" : nullptr);
    char16_t buffer[64];
    reader.GetString(u"s", u"k", buffer, 64, u"d");
    uint32_t value = 0;
    reader.GetInteger(u"s", u"n", &value, 0);
    return 0;
}
