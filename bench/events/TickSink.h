#pragma once
// The sinks every firing benchmark calls. Their handler lives in TickSink.cpp, another translation
// unit, so no contender's calls are inlined away: each one pays a real virtual call, as sinks of
// other subsystems do.
#include <cstdint>

#include "core/framework/IEventImpl.h"

class ITickEvent : public IEvent {
public:
    virtual void OnTick(uint32_t value) = 0;

protected:
    ~ITickEvent() = default;
};

class TickSink : public IEventImpl<ITickEvent> {
public:
    void OnTick(uint32_t value) override;
    uint64_t sum = 0;
};
