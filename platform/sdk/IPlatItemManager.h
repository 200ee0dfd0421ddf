#pragma once
// The hall's platform items (global 0x70035): the my-items page and the exchange shop.
#include <cstdint>

#include "platform/sdk/IObject.h"

constexpr uint32_t kPlatItemManagerGlobalId = 0x70035;

class IPlatItemManager : public IObject {
public:
    virtual void OpenMyItems(int32_t page, const char16_t* source) = 0;
    virtual void OpenExchangeShop(int32_t page, const char16_t* source) = 0;

protected:
    ~IPlatItemManager() = default;
};
