#pragma once
// Hall services that the module only tells a number: 0x7000B is told the friends button's click
// (528), 0x9004 the result of the own avatar's creation or change.
#include <cstdint>

#include "platform/sdk/IObject.h"

constexpr uint32_t kHallNotifyServiceGlobalId = 0x7000B;
constexpr uint32_t kAvatarResultServiceGlobalId = 0x9004;

class IHallNotifyService : public IObject {
public:
    virtual void Notify(uint32_t value) = 0;

protected:
    ~IHallNotifyService() = default;
};
