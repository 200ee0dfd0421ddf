#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's profile text service (global 0x30011): names of region and profile values.
class IProfileTextService : public IObject {
public:
    enum Kind : uint32_t { City = 3, Value4 = 4, Value5 = 5, Value6 = 6, Value7 = 7 };
    // Writes at most capacity - 1 units and a terminator; answers 1 when the id is known.
    virtual int32_t LookUp(uint32_t kind, uint32_t id, char16_t* buffer, uint32_t capacity) = 0;

protected:
    ~IProfileTextService() = default;
};

constexpr uint32_t kProfileTextServiceGlobalId = 0x30011;
