#pragma once
// The hall's hot-key manager (global 0x3009): the boss key and the hall's hot keys.
#include <cstdint>

#include "platform/sdk/IObject.h"

constexpr uint32_t kHotKeyManagerGlobalId = 0x3009;

class IHotKeyManager : public IObject {
public:
    virtual int32_t SetBossKey(int32_t enable, uint32_t key) = 0;
    virtual void EnableHotKeys(int32_t enable) = 0;

protected:
    ~IHotKeyManager() = default;
};
