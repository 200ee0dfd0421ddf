// Arbitrary bytes as the server's system-message list. The bytes are copied into a block of
// exactly their size, so any read past the delivered length is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "ownplayer/sysmsglist/SystemMessageListDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<uint8_t[]> block(new uint8_t[size ? size : 1]);
    if (size) std::memcpy(block.get(), data, size);
    size_t units = 0;
    SystemMessageListDecoder::Decode(block.get(), size, [&](const SystemMessageInfo& m) {
        if (m.shItemCount < 0 || m.shItemCount > 6) __builtin_trap();
        if (m.szTitle[SystemMessageInfo::kTextUnits - 1] != 0) __builtin_trap();
        for (const SystemMessageItem& item : m.items) units += item.strText1.size() + item.strText2.size();
    });
    (void)units;
    return 0;
}
