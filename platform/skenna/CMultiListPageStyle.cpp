#include "platform/skenna/CMultiListPageStyle.h"

#include "platform/kelmar2/ObjectCatalogue.h"

namespace skenna {

namespace {

struct State {
    std::vector<std::pair<ISkinMultiList*, int32_t>> filled;
    size_t live = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void CMultiListPageStyle::Release() {
    --state().live;
    delete this;
}

void CMultiListPageStyle::FillPage(ISkinMultiList* multiList, int32_t page) {
    state().filled.emplace_back(multiList, page);
}

std::vector<std::pair<ISkinMultiList*, int32_t>> FilledPages() { return state().filled; }
void ClearFilledPages() { state().filled.clear(); }
size_t LivePageStyleCount() { return state().live; }

void InstallPageStyle() {
    kelmar2::RegisterClass(kSkennaModuleName, kMultiListPageStyleClassId, [](IObject*) -> IObject* {
        ++state().live;
        return static_cast<IMultiListPageStyle*>(new CMultiListPageStyle);
    });
}

void UninstallPageStyle() { kelmar2::UnregisterClass(kSkennaModuleName, kMultiListPageStyleClassId); }

}  // namespace skenna
