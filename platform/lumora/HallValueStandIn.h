#pragma once
// Stand-in of the hall's value service (global 0x1004): answers the value a test sets.
#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/IHallValue.h"

namespace lumora {

class HallValueStandIn final : public TGlobalService<IHallValue> {
public:
    HallValueStandIn() : TGlobalService(kHallValueGlobalId) {}
    int32_t GetPurchaseChannel() override { return m_value; }
    void SetValue(int32_t value) { m_value = value; }

private:
    int32_t m_value = 0;
};

}  // namespace lumora
