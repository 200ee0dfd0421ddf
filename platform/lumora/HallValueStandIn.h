#pragma once
// Stand-in of the hall's value service (global 0x1004): answers the value a test sets.
#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/IHallValue.h"

namespace lumora {

class HallValueStandIn final : public TGlobalService<IHallValue> {
public:
    HallValueStandIn() : TGlobalService(kHallValueGlobalId) {}
    void Reserved4() override {}
    void Reserved5() override {}
    void Reserved6() override {}
    void Reserved7() override {}
    void Reserved8() override {}
    void Reserved9() override {}
    void Reserved10() override {}
    void Reserved11() override {}
    void Reserved12() override {}
    void Reserved13() override {}
    void Reserved14() override {}
    void Reserved15() override {}
    void Reserved16() override {}
    void Reserved17() override {}
    int32_t GetPurchaseChannel() override { return m_value; }
    void SetValue(int32_t value) { m_value = value; }

private:
    int32_t m_value = 0;
};

}  // namespace lumora
