#pragma once
// The hall's user-interface object factory (host context operation 4): skinned controls of the
// hall's libraries ("Bantry.dll", "Harrik.dll", "Figurel.dll", "Skenna.dll") by module name and
// class id. What it made goes back to it, never to IObject::Release directly.
#include <cstdint>

#include "platform/sdk/IObject.h"

class IUIObjectFactory {
public:
    // 0 and 1: operations the module does not use.
    virtual void Reserved0() = 0;
    virtual void Reserved1() = 0;
    // 2: a new control, or null for an unknown module or class.
    virtual IObject* CreateUIObject(IObject* owner, const char16_t* moduleName, uint32_t classId) = 0;
    // 3: destroys a control of this factory; flag 1 waits until the current delivery returns.
    virtual int32_t ReleaseUIObject(IObject* object, uint32_t flag) = 0;
    // 4: as 2, with a creation parameter the class understands (avatar shows take their kind).
    virtual IObject* CreateUIObjectEx(IObject* owner, const char16_t* moduleName, uint32_t classId,
                                      uint32_t parameter) = 0;

protected:
    ~IUIObjectFactory() = default;
};
