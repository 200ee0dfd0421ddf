#pragma once
// Stand-in of Kelmar2.dll: the process-wide catalogue of classes offered by the hall's libraries,
// the object factory (GetFactory(5)) that creates from it and the memory factory (GetFactory(8)).
// Both factories track what they handed out so that tests can find leaks.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/IHostFactories.h"
#include "platform/sdk/IObject.h"

namespace kelmar2 {

using ObjectCreator = std::function<IObject*(IObject* owner)>;

// Module names are compared without regard to letter case (u"Tessaly2.dll").
void RegisterClass(std::u16string_view moduleName, uint32_t classId, ObjectCreator create);
void UnregisterClass(std::u16string_view moduleName, uint32_t classId);
bool HasClass(std::u16string_view moduleName, uint32_t classId);

// A new object straight from the catalogue, not tracked; null when the class is unknown or its
// creator answers null or throws.
IObject* CreateFromCatalogue(IObject* owner, std::u16string_view moduleName, uint32_t classId);

IObjectFactory* GetObjectFactory();
IMemoryFactory* GetMemoryFactory();

// The library's export: 5 answers the object factory, 8 the memory factory, anything else null.
void* GetFactory(uint32_t factoryId);

// Installs "Kelmar2.dll" with its export "GetFactory" in the process's library table, or removes it.
void Install();
void Uninstall();

// What the factories handed out and did not get back.
std::vector<uint32_t> OutstandingObjectClassIds();
size_t OutstandingBlockCount();
// Blocks the memory factory has handed out since the process started.
size_t AllocatedBlockCount();
// Lets the next `count` allocations fail, for tests of exhausted memory.
void FailNextAllocations(size_t count);

}  // namespace kelmar2
