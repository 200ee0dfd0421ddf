#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

struct FamilyInfoRecord;
struct FamilyPositionTable;

// Writer of the family-info store of Pindor.dll (0x5009002). What is written under a family id is
// read back under that id by the reader, in this run of the hall or a later one.
class IFamilyInfoFileWriter : public IObject {
public:
    virtual bool WritePositionInfo(const FamilyPositionTable* table, uint32_t size) = 0;
    virtual bool WriteFamilyInfo(uint32_t familyId, const FamilyInfoRecord* record, uint32_t size) = 0;

protected:
    ~IFamilyInfoFileWriter() = default;
};
