#pragma once
// Skenna.dll's page style object (class 0xa003): fills a page of a multi-list with the hall's own
// content (the social panel's extra page). Operations by the hall's slot numbers after IObject's.
#include <cstdint>

#include "platform/sdk/IObject.h"

class ISkinMultiList;

constexpr const char16_t* kSkennaModuleName = u"Skenna.dll";
constexpr uint32_t kMultiListPageStyleClassId = 0xa003;

class IMultiListPageStyle : public IObject {
public:
    virtual void Reserved4() {}
    // 5: fills the page (the list is borrowed for the call).
    virtual void FillPage(ISkinMultiList* multiList, int32_t page) = 0;

protected:
    ~IMultiListPageStyle() = default;
};
