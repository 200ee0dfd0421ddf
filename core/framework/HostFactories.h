#pragma once
// The module's way to the object and memory factories of the hall's Kelmar2.dll, which is already
// loaded by the hall (the module never loads it). A factory found is kept; a missing one is looked
// for again at the next call.
#include "platform/sdk/IHostFactories.h"

IObjectFactory* GetObjectFactory();
IMemoryFactory* GetMemoryFactory();

namespace framework_detail {
// Forgets the kept factories (tests that install and remove the library).
void ForgetHostFactories();
}  // namespace framework_detail
