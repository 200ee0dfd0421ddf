#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's writer of encoded payloads (Tessaly2.dll 0x400900c), the mirror of IDecodeHelper.
// A write that does not fit the attached capacity answers false and writes nothing.
class IEncodeHelper : public IObject {
public:
    virtual bool Attach(void* buffer, uint32_t capacity) = 0;
    virtual void Detach() = 0;
    virtual bool WriteU8(uint8_t value) = 0;
    virtual bool WriteU32(uint32_t value) = 0;
    virtual bool WriteU16(uint16_t value) = 0;
    virtual bool WriteU64(uint64_t value) = 0;
    virtual uint32_t GetWritten() = 0;
    // text: terminated UTF-16 text; at most 65535 units fit the count word.
    virtual bool WriteText(const char16_t* text) = 0;

protected:
    ~IEncodeHelper() = default;
};
