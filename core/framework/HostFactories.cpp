/*
 * Looks up both factories through the GetFactory export of Kelmar2.dll and keeps each typed
 * pointer in a file-wide variable until ForgetHostFactories clears them.
 */
#include "core/framework/HostFactories.h"

#include "platform/kernel32/ModuleRegistry.h"

namespace {
IObjectFactory* g_objectFactory = nullptr;
IMemoryFactory* g_memoryFactory = nullptr;

void* AskKelmar2(uint32_t factoryId) {
    // GetModuleHandleW takes no reference on the library, so there is nothing to free here, and a
    // kept factory pointer is good only while the DLL stays loaded.
    HMODULE module = win::GetModuleHandleW(u"Kelmar2.dll");
    if (!module) return nullptr;
    auto getFactory = reinterpret_cast<GetFactoryFunction>(win::GetProcAddress(module, "GetFactory"));
    return getFactory ? getFactory(factoryId) : nullptr;
}
}  // namespace

IObjectFactory* GetObjectFactory() {
    if (!g_objectFactory) g_objectFactory = static_cast<IObjectFactory*>(AskKelmar2(kObjectFactoryId));
    return g_objectFactory;
}

IMemoryFactory* GetMemoryFactory() {
    if (!g_memoryFactory) g_memoryFactory = static_cast<IMemoryFactory*>(AskKelmar2(kMemoryFactoryId));
    return g_memoryFactory;
}

namespace framework_detail {
void ForgetHostFactories() {
    g_objectFactory = nullptr;
    g_memoryFactory = nullptr;
}
}  // namespace framework_detail
