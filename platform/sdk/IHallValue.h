#pragma once
// The hall's value service (global 0x1004): the value that purchases report as their channel.
#include <cstdint>

#include "platform/sdk/IObject.h"

constexpr uint32_t kHallValueGlobalId = 0x1004;
// What a purchase reports when the service is missing.
constexpr int32_t kHallValueDefault = 2;

class IHallValue : public IObject {
public:
    // 4 to 17: operations the module does not use; the channel sits where the hall numbers it (18).
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    virtual void Reserved7() = 0;
    virtual void Reserved8() = 0;
    virtual void Reserved9() = 0;
    virtual void Reserved10() = 0;
    virtual void Reserved11() = 0;
    virtual void Reserved12() = 0;
    virtual void Reserved13() = 0;
    virtual void Reserved14() = 0;
    virtual void Reserved15() = 0;
    virtual void Reserved16() = 0;
    virtual void Reserved17() = 0;
    virtual int32_t GetPurchaseChannel() = 0;

protected:
    ~IHallValue() = default;
};
