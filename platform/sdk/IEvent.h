#pragma once
#include <cstdint>

// Base of every event interface; its own handlers (On...) follow IsValid.
class IEvent {
public:
    virtual int32_t IsValid() = 0;   // always 1

protected:
    ~IEvent() = default;
};
