#pragma once
// The hall's user-interface style manager (global 0xd001): skinned controls registered here
// follow the hall's skin.
#include <cstdint>

#include "platform/sdk/IObject.h"

constexpr uint32_t kUIStyleManagerId = 0xd001;

class IUIStyleManager : public IObject {
public:
    // 4: how many controls are registered (the hall's own bookkeeping).
    virtual uint32_t GetRegisteredCount() = 0;
    // 5: registers a control part with a style id and a parameter; 1 on success.
    virtual int32_t RegisterUIStyle(void* controlPart, uint32_t styleId, uint32_t parameter) = 0;
    // 6: removes a registered control part; 1 when it was registered.
    virtual int32_t UnregisterUIStyle(void* controlPart) = 0;

protected:
    ~IUIStyleManager() = default;
};
