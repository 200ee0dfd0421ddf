#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

// Told by the family-info cache (global interface 0x9003) when records arrive.
class IFamilyInfoManagerEvent : public IEvent {
public:
    // Records of these families have just been stored: the ids of one answer, in its order,
    // at most 100.
    virtual void OnRefreshFamilyInfo(const uint32_t* familyIds, int32_t count) = 0;
    // The position table has just been replaced.
    virtual void OnRefreshPositionInfo() = 0;

protected:
    ~IFamilyInfoManagerEvent() = default;
};
