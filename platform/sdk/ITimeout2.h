#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"
#include "platform/sdk/ITimeoutEvent2.h"

// One-shot timer of Tessaly2.dll (class 0x4001001). The sink is borrowed: stop the timer before
// the sink goes away. The event never arrives from inside Start; it comes from the thread's pump.
class ITimeout2 : public IObject {
public:
    // Starting a running timer restarts it: the earlier start never fires. Answers 1, or 0 for a
    // null sink (the timer is then stopped). The context is the caller's, pointer-wide, and kept
    // untouched.
    virtual int32_t Start(uint32_t milliseconds, ITimeoutEvent2* sink, uint32_t timerId, void* context) = 0;
    virtual void Stop() = 0;

protected:
    ~ITimeout2() = default;
};
