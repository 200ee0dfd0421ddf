#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's registry of global interfaces, keyed by number. Objects are borrowed, never released.
class IGlobalObjectManager {
public:
    // 0 to 4: operations the module does not use.
    virtual void Reserved0() = 0;
    virtual void Reserved1() = 0;
    virtual void Reserved2() = 0;
    virtual void Reserved3() = 0;
    virtual void Reserved4() = 0;
    virtual IObject* GetGlobalObject(uint32_t id) = 0;
    virtual int32_t RegisterGlobalObject(uint32_t id, IObject* object) = 0;
    virtual int32_t UnregisterGlobalObject(uint32_t id) = 0;

protected:
    ~IGlobalObjectManager() = default;
};
