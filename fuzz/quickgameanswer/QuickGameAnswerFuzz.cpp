// Input: the handler's answer bytes. The reader refuses a record shorter than its 700 bytes;
// otherwise every field comes from its offset and the text length stops at the first terminator
// within the text's 256 units.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "social/quickgame/QuickGameWire.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

template <class T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's size, so that a read past it is caught.
    std::vector<uint8_t> bytes(data, data + size);
    QuickGameAnswer answer;
    const bool read = quickgame::ReadQuickGameAnswer(bytes.empty() ? nullptr : bytes.data(), bytes.size(), &answer);
    Check(read == (size >= QuickGameAnswerRecord::kSize));
    if (!read) return 0;
    size_t units = 0;
    while (units < 256 && At<uint16_t>(bytes, 176 + units * 2) != 0) ++units;
    Check(answer.Get<QuickGameAnswer::TextLength>() == units);
    Check(answer.Get<QuickGameAnswer::GameId>() == At<uint16_t>(bytes, 144));
    Check(answer.Get<QuickGameAnswer::Result>() == At<uint16_t>(bytes, 172));
    Check(answer.Get<QuickGameAnswer::ApplicationId>() == At<uint32_t>(bytes, 692));
    Check(answer.Get<QuickGameAnswer::ServerId>() == At<uint16_t>(bytes, 696));
    Check(answer.Get<QuickGameAnswer::RoomId>() == At<uint16_t>(bytes, 698));
    Check(answer.Get<QuickGameAnswer::SceneId>() == At<uint32_t>(bytes, 688));
    Check(answer.Get<QuickGameAnswer::RequestScene>() == At<uint32_t>(bytes, 156));
    Check(answer.Get<QuickGameAnswer::SearchFlag>() == (At<uint32_t>(bytes, 148) == 3 ? 1u : 0u));
    Check(answer.Get<QuickGameAnswer::Reserved>() == 0);
    return 0;
}
