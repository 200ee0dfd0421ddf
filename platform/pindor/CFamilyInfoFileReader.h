#pragma once
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "platform/pindor/FamilyInfoStore.h"
#include "platform/sdk/IFamilyInfoFileReader.h"

namespace pindor {

// Reader of the family-info store. Reads need a successful Open; Close ends them.
class CFamilyInfoFileReader final : public IFamilyInfoFileReader {
public:
    CFamilyInfoFileReader();
    virtual ~CFamilyInfoFileReader();

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override;
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject> self) override { m_self = self; }

    bool ReadPositionInfo(FamilyPositionTable* table, uint32_t size) override;
    bool ReadFamilyInfo(uint32_t familyId, FamilyInfoRecord* record, uint32_t size) override;
    // Needs the hall's configuration store (not read further); false for null.
    bool Open(IClientDataFileAdapter* store) override;
    void Close() override { m_open = false; }

    // Tests: lets the next Open fail.
    static void FailNextOpen();

private:
    FamilyInfoStore m_store;
    bool m_open = false;
    boost::weak_ptr<IObject> m_self;
};

}  // namespace pindor
