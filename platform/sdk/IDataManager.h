#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's named values (global 0x70030).
class IDataManager : public IObject {
public:
    // All ones when the name is unknown.
    virtual uint32_t GetValue(const char16_t* name) = 0;
    virtual void SetValue(const char16_t* name, uint32_t value) = 0;

protected:
    ~IDataManager() = default;
};

constexpr uint32_t kDataManagerGlobalId = 0x70030;
