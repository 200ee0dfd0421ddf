#pragma once
// Events of the social system root (global 0x301C).
#include <cstdint>

#include "platform/sdk/IEvent.h"

class ISNSSystemEvent : public IEvent {
public:
    // A playmate was moved between two groups and the server confirmed it.
    virtual void OnUpdateRelationshipSuccess(uint32_t uin, uint16_t fromGroup, uint16_t toGroup) = 0;

protected:
    ~ISNSSystemEvent() = default;
};
