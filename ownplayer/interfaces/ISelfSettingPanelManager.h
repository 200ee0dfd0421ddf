#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kSelfSettingPanelManagerClassId = 0x9049;

// The self-setting panel manager (class 0x9049): the operation the own-player manager calls.
class ISelfSettingPanelManager : public ILogicObject {
public:
    virtual bool Initialize() = 0;
    virtual ~ISelfSettingPanelManager() = default;
};
