#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kPlayerDetailPanelManagerClassId = 0x9044;

// The detail-panel manager (class 0x9044): the operations the own-player manager calls.
class IPlayerDetailPanelManager : public ILogicObject {
public:
    virtual bool Initialize() = 0;
    virtual void Uninitialize() = 0;
    virtual ~IPlayerDetailPanelManager() = default;
};
