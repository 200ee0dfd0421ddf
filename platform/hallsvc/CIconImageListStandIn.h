#pragma once
// Stand-in of the hall's icon image list (global 0x11002): a handle per kind it knows (the badges
// 5, 14 and 17); the handles name images, nothing draws them.
#include <cstdint>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/sdk/IIconImageList.h"

namespace hallsvc {

class CIconImageListStandIn final : public TServiceObject<IIconImageList> {
public:
    CIconImageListStandIn() : TServiceObject(kIconImageListGlobalId) {}
    HBITMAP GetIconImage(uint32_t kind) override {
        return kind == 5 || kind == 14 || kind == 17 ? IconHandle(kind) : nullptr;
    }
    static HBITMAP IconHandle(uint32_t kind) { return reinterpret_cast<HBITMAP>(uintptr_t{0x1C0E0000} + kind); }
};

}  // namespace hallsvc
