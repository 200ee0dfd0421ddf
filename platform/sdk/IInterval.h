#pragma once
#include <cstdint>

#include "platform/sdk/IIntervalEvent.h"
#include "platform/sdk/IObject.h"

// The older periodic timer of Tessaly2.dll (class 0x4001004); behaves as IInterval2.
class IInterval : public IObject {
public:
    virtual int32_t Start(uint32_t periodMilliseconds, IIntervalEvent* sink, uint32_t timerId, void* context) = 0;
    virtual void Stop() = 0;

protected:
    ~IInterval() = default;
};
