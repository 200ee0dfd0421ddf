#pragma once
// Stand-in of Pindor.dll, the hall's storage library: the family-info store (reader 0x5009001,
// writer 0x5009002) over one file in the hall folder, and the store-object factory that the
// host context hands out (IHostContext::GetStoreObjectFactory).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdk/IObject.h"
#include "platform/sdk/IStoreObjectFactory.h"

namespace pindor {

constexpr const char16_t* kModuleName = u"Pindor.dll";
constexpr uint32_t kFamilyInfoFileReaderClassId = 0x5009001;
constexpr uint32_t kFamilyInfoFileWriterClassId = 0x5009002;

// The family-info store's file in Windows form: the hall folder (win::GetModuleFolder) and
// "Data\\FamilyInfo.dat".
std::u16string FamilyInfoFilePath();

// A new object of one of the classes above (owner unused), or null for another id.
IObject* CreateObject(uint32_t classId);

// The factory of this library's classes; it creates for module "Pindor.dll" only (any case) and
// releases only what it created.
IStoreObjectFactory* GetStoreObjectFactory();

// Offers the classes in the Kelmar2.dll catalogue under "Pindor.dll" (again is harmless).
bool RegisterClasses();
void UnregisterClasses();

// Objects of this library alive now; a test's teardown finds the ones never released.
size_t LiveObjectCount();

}  // namespace pindor
