#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/sdk/FamilyInfoRecords.h"
#include "platform/sdk/ILogicObject.h"

class IClientDataFileAdapter;
class IBaseDataProvider;

constexpr uint32_t kFamilyInfoManagerClassId = 0x9009;
constexpr uint32_t kFamilyInfoManagerGlobalId = 0x9003;  // registered by the own-player manager

// The family-info cache: records of families by id and the names of family positions, from
// memory, then the local store, then the family-info servers. Listeners add an
// IFamilyInfoManagerEvent sink to its producer part (IEventProducer).
class IFamilyInfoManager : public ILogicObject {
public:
    virtual bool Initialize(IClientDataFileAdapter* store, IBaseDataProvider* baseData) = 0;
    // True when the record was copied out; nothing is fetched here (see RequestFetchFamilyInfo).
    virtual bool GetFamilyInfoByFamilyID(uint32_t familyId, FamilyInfoRecord* out) = 0;
    // True when a name was copied: at most capacity - 1 characters and a terminator.
    virtual bool GetPositionInfoByPositionID(uint32_t positionId, char16_t* buffer, int32_t capacity) = 0;
    // request: the header and item layout of FamilyInfoRequest with any item count, in a block of
    // byteSize bytes (MakeFamilyFetchRequest builds one); items beyond the block are not read.
    // The records arrive later with IFamilyInfoManagerEvent::OnRefreshFamilyInfo.
    virtual void RequestFetchFamilyInfo(const void* request, size_t byteSize) = 0;
    virtual void Finalize() = 0;
    virtual ~IFamilyInfoManager() = default;
};
