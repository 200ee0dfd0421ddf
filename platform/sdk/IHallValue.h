#pragma once
// The hall's value service (global 0x1004): the value that purchases report as their channel.
#include <cstdint>

#include "platform/sdk/IObject.h"

constexpr uint32_t kHallValueGlobalId = 0x1004;
// What a purchase reports when the service is missing.
constexpr int32_t kHallValueDefault = 2;

class IHallValue : public IObject {
public:
    virtual int32_t GetPurchaseChannel() = 0;

protected:
    ~IHallValue() = default;
};
