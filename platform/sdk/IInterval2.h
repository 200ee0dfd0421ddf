#pragma once
#include <cstdint>

#include "platform/sdk/IIntervalEvent2.h"
#include "platform/sdk/IObject.h"

// Periodic timer of Tessaly2.dll (class 0x4001002): fires every period, counted from the start
// without drift, until stopped. Starting again restarts it with the new period.
class IInterval2 : public IObject {
public:
    // Answers 1, or 0 for a null sink (the timer is then stopped).
    virtual int32_t Start(uint32_t periodMilliseconds, IIntervalEvent2* sink, uint32_t timerId, void* context) = 0;
    virtual void Stop() = 0;

protected:
    ~IInterval2() = default;
};
