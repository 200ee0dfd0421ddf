#pragma once
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "platform/pindor/FamilyInfoStore.h"
#include "platform/sdk/IFamilyInfoFileWriter.h"

namespace pindor {

// Writer of the family-info store; every write reaches the file before it returns.
class CFamilyInfoFileWriter final : public IFamilyInfoFileWriter {
public:
    CFamilyInfoFileWriter();
    virtual ~CFamilyInfoFileWriter();

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override;
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject> self) override { m_self = self; }

    bool WritePositionInfo(const FamilyPositionTable* table, uint32_t size) override;
    bool WriteFamilyInfo(uint32_t familyId, const FamilyInfoRecord* record, uint32_t size) override;

private:
    FamilyInfoStore m_store;
    boost::weak_ptr<IObject> m_self;
};

}  // namespace pindor
