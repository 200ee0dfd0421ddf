#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's store-object factory (host context operation 6): storage objects of Pindor.dll,
// made by module file name and class id. Objects made here are released here.
class IStoreObjectFactory {
public:
    // 0 and 1: operations the module does not use.
    virtual void Reserved0() = 0;
    virtual void Reserved1() = 0;
    virtual IObject* CreateStoreObject(IObject* owner, const char16_t* moduleName, uint32_t classId) = 0;
    // flag is 0 at every call site; answers 1 when the object was one of this factory's.
    virtual int32_t ReleaseStoreObject(IObject* object, uint32_t flag) = 0;

protected:
    ~IStoreObjectFactory() = default;
};
