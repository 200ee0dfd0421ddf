// Input: byte 0 is the number of reads n (at most 63), then n script bytes, then the payload.
// Each script byte picks a read (low 3 bits) and, for a text, its capacity (high bits). The
// payload lives in an exact-size block so any read past its end is caught, and every answer is
// checked against a plain model of the encoding: a refused read changes nothing, a read that
// fits gives the big-endian value and moves on by exactly its width.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/sdk/IDecodeHelper.h"
#include "platform/tessaly2/Tessaly2.h"

namespace {

struct Model {
    const uint8_t* bytes;
    uint32_t limit;
    uint32_t offset;

    bool Fits(uint32_t count) const { return count <= limit - offset; }
    uint64_t Peek(uint32_t at, uint32_t width) const {
        uint64_t value = 0;
        for (uint32_t i = 0; i < width; ++i) value = value << 8 | bytes[at + i];
        return value;
    }
};

void Check(bool condition) {
    if (!condition) std::abort();
}

template <class T, class Read>
void ReadInteger(IDecodeHelper& decoder, Model& model, Read read) {
    constexpr uint32_t width = sizeof(T);
    T value = static_cast<T>(0x5A5A5A5A5A5A5A5Aull);
    const T before = value;
    const bool ok = (decoder.*read)(&value);
    Check(ok == model.Fits(width));
    if (ok) {
        Check(value == static_cast<T>(model.Peek(model.offset, width)));
        model.offset += width;
    } else {
        Check(value == before);
    }
    Check(decoder.GetConsumed() == model.offset);
}

void ReadText(IDecodeHelper& decoder, Model& model, uint32_t capacity) {
    // The block is exactly capacity units long, so a terminator written past it is caught.
    std::unique_ptr<char16_t[]> text(new char16_t[capacity ? capacity : 1]);
    for (uint32_t i = 0; i < (capacity ? capacity : 1); ++i) text[i] = u'\xFFFF';
    const bool ok = decoder.ReadText(capacity ? text.get() : nullptr, capacity);
    bool fits = capacity != 0 && model.Fits(2);
    uint32_t units = 0;
    if (fits) {
        units = static_cast<uint32_t>(model.Peek(model.offset, 2));
        fits = model.Fits(2 + 2 * units);
    }
    Check(ok == fits);
    if (!ok) {
        for (uint32_t i = 0; i < capacity; ++i) Check(text[i] == u'\xFFFF');
    } else {
        const uint32_t kept = units < capacity - 1 ? units : capacity - 1;
        for (uint32_t i = 0; i < kept; ++i)
            Check(text[i] == static_cast<char16_t>(model.Peek(model.offset + 2 + 2 * i, 2)));
        Check(text[kept] == 0);
        model.offset += 2 + 2 * units;
    }
    Check(decoder.GetConsumed() == model.offset);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t reads = data[0] & 0x3F;
    if (1 + reads > size) return 0;
    const uint8_t* script = data + 1;
    const size_t payloadSize = size - 1 - reads;
    std::unique_ptr<uint8_t[]> payload(payloadSize ? new uint8_t[payloadSize] : nullptr);
    if (payloadSize) std::memcpy(payload.get(), script + reads, payloadSize);

    IObject* object = tessaly2::CreateObject(tessaly2::kDecodeHelperClassId);
    Check(object && object->GetClassID() == tessaly2::kDecodeHelperClassId);
    auto* decoder = dynamic_cast<IDecodeHelper*>(object);
    Check(decoder != nullptr);

    // Bit 6 of byte 0: attach a shorter limit than the block, as a caller that frames a part does.
    uint32_t limit = static_cast<uint32_t>(payloadSize);
    if ((data[0] & 0x40) && limit) limit = script[reads] % limit;
    Check(decoder->Attach(payload.get(), limit));
    Model model{payload.get(), limit, 0};

    for (size_t i = 0; i < reads; ++i) {
        const uint8_t op = script[i];
        switch (op & 7) {
            case 0: ReadInteger<uint8_t>(*decoder, model, &IDecodeHelper::ReadU8); break;
            case 1: ReadInteger<uint16_t>(*decoder, model, &IDecodeHelper::ReadU16); break;
            case 2: ReadInteger<uint32_t>(*decoder, model, &IDecodeHelper::ReadU32); break;
            case 3: ReadInteger<uint64_t>(*decoder, model, &IDecodeHelper::ReadU64); break;
            case 4:
            case 5: ReadText(*decoder, model, op >> 3); break;  // capacities 0..31, 0 is refused
            case 6: {
                // A null destination is refused and moves nothing.
                Check(!decoder->ReadU32(nullptr) && !decoder->ReadText(nullptr, 8));
                Check(decoder->GetConsumed() == model.offset);
                break;
            }
            case 7: {
                // Reattaching starts over; detaching leaves nothing to read.
                if (op & 0x80) {
                    decoder->Detach();
                    model.limit = 0;
                    uint8_t ignored = 0;
                    Check(!decoder->ReadU8(&ignored) && decoder->GetConsumed() == 0);
                } else {
                    Check(decoder->Attach(payload.get(), limit));
                    model.limit = limit;
                }
                model.offset = 0;
                Check(decoder->GetConsumed() == 0);
                break;
            }
        }
    }
    object->Release();
    return 0;
}
