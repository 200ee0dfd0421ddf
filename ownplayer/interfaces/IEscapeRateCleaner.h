#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kEscapeRateCleanerClassId = 0x1002008;

// The escape-rate cleaner item (class 0x1002008): the operations the own-player manager calls.
class IEscapeRateCleaner : public ILogicObject {
public:
    virtual bool Initialize() = 0;
    virtual void Uninitialize() = 0;
    virtual ~IEscapeRateCleaner() = default;
};
