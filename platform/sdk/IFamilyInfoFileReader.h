#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

class IClientDataFileAdapter;
struct FamilyInfoRecord;
struct FamilyPositionTable;

// Reader of the family-info store of Pindor.dll (0x5009001). Reads fill the caller's record of
// the given byte size only when a whole stored record of that size was found.
class IFamilyInfoFileReader : public IObject {
public:
    virtual bool ReadPositionInfo(FamilyPositionTable* table, uint32_t size) = 0;
    virtual bool ReadFamilyInfo(uint32_t familyId, FamilyInfoRecord* record, uint32_t size) = 0;
    virtual bool Open(IClientDataFileAdapter* store) = 0;
    virtual void Close() = 0;

protected:
    ~IFamilyInfoFileReader() = default;
};
