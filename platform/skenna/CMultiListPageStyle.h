#pragma once
// Stand-in of Skenna.dll's page style object (0xa003): fills nothing, it records each page it was
// asked to fill, for the tests and the hall program to read.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/sdk/IMultiListPageStyle.h"

namespace skenna {

class CMultiListPageStyle final : public IMultiListPageStyle {
public:
    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kMultiListPageStyleClassId; }
    void Release() override;
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
    void FillPage(ISkinMultiList* multiList, int32_t page) override;
};

// Every page filled since the last ClearFilledPages, oldest first; and how many objects live.
std::vector<std::pair<ISkinMultiList*, int32_t>> FilledPages();
void ClearFilledPages();
size_t LivePageStyleCount();

// Registers the class under "Skenna.dll" in the Kelmar2 catalogue, or removes it.
void InstallPageStyle();
void UninstallPageStyle();

}  // namespace skenna
