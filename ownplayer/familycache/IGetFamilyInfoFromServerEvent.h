#pragma once
#include <cstdint>

#include "platform/sdk/FamilyInfoRecords.h"
#include "platform/sdk/IEvent.h"

// Told by the family-info server client when an answer was decoded; both records are valid for
// the call only.
class IGetFamilyInfoFromServerEvent : public IEvent {
public:
    virtual void OnGetFamilyInfo(uint32_t tag, const FamilyInfoList* list) = 0;
    virtual void OnGetPositionInfo(uint32_t tag, const FamilyPositionTable* table) = 0;

protected:
    ~IGetFamilyInfoFromServerEvent() = default;
};
