#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's reader of encoded payloads (Tessaly2.dll 0x400900d). Integers are in network byte
// order; a text is a 16-bit unit count followed by that many UTF-16 units. Every read checks the
// attached limit first: a read that does not fit answers false, leaves the destination as it
// was and consumes nothing.
class IDecodeHelper : public IObject {
public:
    // The bytes are borrowed until Detach or the next Attach.
    virtual bool Attach(const void* bytes, uint32_t limit) = 0;
    virtual void Detach() = 0;
    virtual bool ReadU8(uint8_t* out) = 0;
    virtual bool ReadU32(uint32_t* out) = 0;
    virtual bool ReadU16(uint16_t* out) = 0;
    virtual bool ReadU64(uint64_t* out) = 0;
    virtual uint32_t GetConsumed() = 0;
    // 11 to 14: operations the module does not use; ReadText sits where the hall numbers it.
    virtual void Reserved11() = 0;
    virtual void Reserved12() = 0;
    virtual void Reserved13() = 0;
    virtual void Reserved14() = 0;
    // Writes at most capacity - 1 units and a terminator; a longer text is cut but consumed whole.
    virtual bool ReadText(char16_t* destination, uint32_t capacity) = 0;
    // Copies the next count bytes as they are; false (nothing copied or consumed) when they do not
    // fit or the destination is null while count is above 0.
    virtual bool ReadBytes(void* destination, uint32_t count) = 0;
    // Consumes the next count bytes unread; false (nothing consumed) when they do not fit.
    virtual bool Skip(uint32_t count) = 0;

protected:
    ~IDecodeHelper() = default;
};
