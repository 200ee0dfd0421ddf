#pragma once
// Stand-in of a hall service that is only told numbers (globals 0x7000B and 0x9004): records them.
#include <vector>

#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/IHallNotifyService.h"

namespace lumora {

class HallNotifyServiceStandIn final : public TGlobalService<IHallNotifyService> {
public:
    explicit HallNotifyServiceStandIn(uint32_t globalId) : TGlobalService(globalId) {}

    void Notify(uint32_t value) override { m_values.push_back(value); }
    const std::vector<uint32_t>& Values() const { return m_values; }

private:
    std::vector<uint32_t> m_values;
};

}  // namespace lumora
