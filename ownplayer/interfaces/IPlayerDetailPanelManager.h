#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kPlayerDetailPanelManagerClassId = 0x9044;

// The detail-panel manager (class 0x9044): one profile window per UIN, hidden and shown with the
// hall's floating windows. The own-player manager creates it on demand and initialises it.
class IPlayerDetailPanelManager : public ILogicObject {
public:
    virtual bool Initialize() = 0;
    virtual void Uninitialize() = 0;
    // Brings the UIN's open panel to the front, else opens a new one for it.
    virtual void ShowPlayerDetailPanel(uint32_t uin) = 0;
    virtual ~IPlayerDetailPanelManager() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
