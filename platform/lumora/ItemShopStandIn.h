/*
 * Turns each BuyItem call into a RecordedPurchase with its own request number and reports success;
 * tests read the list through Purchases. The sink is stored with the record but not called here.
 */
#pragma once
// Stand-in of the hall's item shop (global 0x1001): every purchase is recorded; nothing is bought.
#include <string>
#include <vector>

#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/IItemShop.h"

namespace lumora {

// BuyItem fills this by position, so the order of the fields must match its initialiser.
struct RecordedPurchase {
    uint32_t itemId = 0;
    int32_t count = 0;
    std::u16string shopName;
    uint32_t uin = 0;
    uint32_t from = 0;
    int32_t hallValue = 0;
    uint32_t requestId = 0;
    IItemManipulatorEvent* sink = nullptr;
};

class ItemShopStandIn final : public TGlobalService<IItemShop> {
public:
    ItemShopStandIn() : TGlobalService(kItemShopGlobalId) {}

    void Reserved4() override {}
    int32_t BuyItem(const ItemPurchase& purchase, uint32_t* requestId, IItemManipulatorEvent* sink) override {
        // The shop name is copied, with null becoming empty, so the record does not depend on the
        // caller's buffer. Numbers start at 1.
        RecordedPurchase record{purchase.itemId, purchase.count, purchase.shopName ? purchase.shopName : u"",
                                purchase.uin, purchase.from, purchase.hallValue, ++m_lastRequest, sink};
        m_purchases.push_back(record);
        if (requestId) *requestId = record.requestId;
        return 1;
    }

    const std::vector<RecordedPurchase>& Purchases() const { return m_purchases; }

private:
    std::vector<RecordedPurchase> m_purchases;
    uint32_t m_lastRequest = 0;
};

}  // namespace lumora
