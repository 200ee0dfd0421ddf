// Input: one byte choosing the answer (0 signature, 1 set limit, 2 query limit, by its value
// modulo 3), then the answer's bytes. Each reader refuses an answer shorter than its fixed part;
// otherwise no text it answers reaches past the answer or its own field, an odd byte count
// yields whole characters only, and a signature is only answered when it ends within its 2104
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "social/tempchat/TempChatWire.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

uint16_t Word(const std::vector<uint8_t>& bytes, size_t offset) {
    uint16_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The text is the first units of the bytes from offset.
void CheckTextAt(const std::vector<uint8_t>& bytes, size_t offset, const std::u16string& text) {
    Check(offset + text.size() * 2 <= bytes.size());
    Check(text.empty() || std::memcmp(bytes.data() + offset, text.data(), text.size() * 2) == 0);
    Check(text.find(u'\0') == std::u16string::npos);
}

void CheckErrorText(const std::vector<uint8_t>& bytes, size_t offset, size_t lengthOffset, const std::u16string& text) {
    Check(text.size() * 2 <= Word(bytes, lengthOffset));
    CheckTextAt(bytes, offset, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned which = data[0] % 3;
    std::vector<uint8_t> bytes(data + 1, data + size);
    const uint8_t* answer = bytes.empty() ? nullptr : bytes.data();
    if (which == 0) {
        const auto read = tempchat::ReadSignatureAnswer(answer, bytes.size());
        Check(read.has_value() == (bytes.size() >= tempchat::kSignatureAnswerSize));
        if (!read) return 0;
        Check(read->signedOk == !read->signature.empty());
        Check(read->signature.size() < tempchat::kSignatureUnits);
        CheckTextAt(bytes, tempchat::kSignatureOffset, read->signature);
        if (read->signedOk) Check(Word(bytes, tempchat::kSignatureOffset + read->signature.size() * 2) == 0);
        CheckErrorText(bytes, tempchat::kSignatureAnswerSize, tempchat::kSignatureAnswerSize - 2, read->errorText);
    } else if (which == 1) {
        const auto read = tempchat::ReadSetLimitAnswer(answer, bytes.size());
        Check(read.has_value() == (bytes.size() >= tempchat::kSetLimitAnswerSize));
        if (!read) return 0;
        CheckErrorText(bytes, tempchat::kSetLimitAnswerSize, 12, read->errorText);
    } else {
        const auto read = tempchat::ReadQueryLimitAnswer(answer, bytes.size());
        Check(read.has_value() == (bytes.size() >= tempchat::kQueryLimitAnswerSize));
        if (!read) return 0;
        uint32_t limit = 0;
        std::memcpy(&limit, answer + 12, sizeof limit);
        Check(read->limit == limit);
    }
    return 0;
}
