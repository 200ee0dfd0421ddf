#pragma once
// The hall's icon image list (global 0x11002): small images by kind (5, 14 and 17 are the
// playmate badges).
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/IObject.h"

constexpr uint32_t kIconImageListGlobalId = 0x11002;

class IIconImageList : public IObject {
public:
    virtual HBITMAP GetIconImage(uint32_t kind) = 0;  // null for a kind it lacks

protected:
    ~IIconImageList() = default;
};
