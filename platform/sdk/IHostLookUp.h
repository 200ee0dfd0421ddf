#pragma once
#include <cstdint>

#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

// Host-name lookup of Tessaly2.dll (class 0x4009001). Its producer part reports IHostLookUpEvent,
// never from inside Resolve: the answer comes from the thread's pump.
class IHostLookUp : public IObject, public IEventProducer {
public:
    // Starts looking up one host name; false (and no event) for a null or empty name. A lookup
    // still running is abandoned: only the newest one reports.
    virtual bool Resolve(const char16_t* hostName) = 0;

protected:
    ~IHostLookUp() = default;
};

constexpr uint32_t kHostLookUpClassId = 0x4009001;
