#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's registry of global interfaces, keyed by number. Objects are borrowed, never released.
class IGlobalObjectManager {
public:
    virtual IObject* GetGlobalObject(uint32_t id) = 0;
    virtual int32_t RegisterGlobalObject(uint32_t id, IObject* object) = 0;
    virtual int32_t UnregisterGlobalObject(uint32_t id) = 0;

protected:
    ~IGlobalObjectManager() = default;
};
