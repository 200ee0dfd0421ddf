#include "core/framework/Rivlo.h"

#include "platform/kernel32/DebugOutput.h"
#include "platform/kernel32/ModuleRegistry.h"

namespace Rivlo {

TRivloPtr<IComponent, 1>::TRivloPtr(const char16_t* configurationFile, uint32_t componentId) {
    if (componentId == 0) win::OutputDebugStringW(u"[Rivlo_Error] TRivloPtr with ComponentId = 0\n");
    HMODULE library = win::GetModuleHandleW(u"Brivant.dll");
    if (!library) return;
    auto createComponent = reinterpret_cast<CreateComponentFunction>(win::GetProcAddress(library, "CreateComponent"));
    IComponentFactory* factory = createComponent ? createComponent() : nullptr;
    if (!factory) return;
    m_component = factory->CreateComponent(componentId, configurationFile ? configurationFile : u"");
    if (m_component) m_component->AddReference(0);
}

TRivloPtr<IComponent, 1>::~TRivloPtr() {
    if (m_component) m_component->ReleaseReference();
}

}  // namespace Rivlo
