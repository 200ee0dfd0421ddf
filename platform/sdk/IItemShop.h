#pragma once
// The hall's item shop (global 0x1001): buys items for the own player and reports the outcome on
// IItemManipulatorEvent.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IObject.h"

constexpr uint32_t kItemShopGlobalId = 0x1001;

class IItemManipulatorEvent : public IEvent {
public:
    // The purchase of requestId ended; result 0 is success.
    virtual void OnBuyItemResult(uint32_t requestId, int32_t result) = 0;

protected:
    ~IItemManipulatorEvent() = default;
};

// What one purchase asks for.
struct ItemPurchase {
    uint32_t itemId = 0;
    int32_t count = 0;
    const char16_t* shopName = nullptr;   // the shop panel the purchase comes from
    uint32_t uin = 0;
    uint32_t from = 0;                    // the caller's source value, 0 when it gave none
    int32_t hallValue = 0;                // the hall's value of global 0x1004
};

class IItemShop : public IObject {
public:
    // 4: an operation the module does not use.
    virtual void Reserved4() = 0;
    // 5: starts a purchase; answers 1 and the request id when it started, else 0.
    virtual int32_t BuyItem(const ItemPurchase& purchase, uint32_t* requestId, IItemManipulatorEvent* sink) = 0;

protected:
    ~IItemShop() = default;
};
