#pragma once
#include <cstdint>

#include "platform/sdk/FamilyInfoRecords.h"
#include "platform/sdk/ILogicObject.h"

class IClientDataFileAdapter;
class IBaseDataProvider;

constexpr uint32_t kGetFamilyInfoFromServerClassId = 0x900a;

// The family-info cache's own client of the family-info servers. Its producer part
// (IEventProducer) reports IGetFamilyInfoFromServerEvent.
class IGetFamilyInfoFromServer : public ILogicObject {
public:
    virtual bool Initialize(IClientDataFileAdapter* store, IBaseDataProvider* baseData) = 0;
    virtual void Finalize() = 0;
    // A request of 1 to 100 items; answers false for null or more than 100 items.
    virtual bool GetFamilyInfo(const FamilyInfoRequest* request) = 0;
    virtual ~IGetFamilyInfoFromServer() = default;
};
