#pragma once
// The backup servers of a unified entrance, one picked at random.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kUnifyEntranceReserveStringParserClassId = 0x9043;

class IUnifyEntranceReserveStringParser : public ILogicObject {
public:
    virtual bool Initialize() = 0;
    virtual void Finalize() = 0;
    // The text after the last "baksvr=" field; the parser's own buffer, emptied by SetServerList.
    virtual const char16_t* SplitReserveString(const char16_t* reserveString) = 0;
    virtual void SetServerList(const char16_t* text) = 0;
    // (first & 0xffff) | (second << 16) of a random "first_second" item; 0 when there is none.
    virtual uint32_t PickRandomServer() = 0;
    virtual void GetFieldText(int32_t n, int32_t* found, char16_t* buffer, uint32_t capacity) = 0;
    virtual void HasField(int32_t n, int32_t* found) = 0;

protected:
    ~IUnifyEntranceReserveStringParser() = default;
};
