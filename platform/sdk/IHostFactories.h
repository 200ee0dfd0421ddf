/*
 * Two factory interfaces reached by number: the lookup returns an untyped pointer, so the id
 * passed decides which interface the caller may cast it to.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/sdk/IObject.h"

// Factories exported by Kelmar2.dll through GetFactory(n): 5 objects, 8 memory blocks.
class IObjectFactory {
public:
    virtual IObject* CreateObject(IObject* owner, const char16_t* moduleName, uint32_t classId) = 0;
    virtual int32_t ReleaseObject(IObject* object, uint32_t flag) = 0;

protected:
    // Protected and non-virtual, so a caller holding only the interface pointer cannot delete the
    // factory.
    ~IObjectFactory() = default;
};

class IMemoryFactory {
public:
    virtual void* Allocate(IObject* owner, size_t size) = 0;
    virtual int32_t Free(void* block) = 0;

protected:
    ~IMemoryFactory() = default;
};

constexpr uint32_t kObjectFactoryId = 5;
constexpr uint32_t kMemoryFactoryId = 8;
using GetFactoryFunction = void* (*)(uint32_t factoryId);
