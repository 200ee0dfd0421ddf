#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kScoreCleanerClassId = 0x1002004;

// The negative-score cleaner item (class 0x1002004): the operations the own-player manager calls.
class IScoreCleaner : public ILogicObject {
public:
    virtual bool Initialize(uint32_t uin) = 0;
    virtual int32_t IsSupported() = 0;
    virtual void Uninitialize() = 0;
    virtual ~IScoreCleaner() = default;
};
