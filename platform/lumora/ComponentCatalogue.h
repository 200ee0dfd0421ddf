#pragma once
// Stand-in of the hall's component library Brivant.dll: components come from a catalogue of
// stand-in components keyed by id; no code is ever loaded from a path.
#include <cstdint>
#include <functional>

#include "platform/sdk/IRivloComponent.h"

namespace lumora {

using ComponentCreator = std::function<Rivlo::IComponent*(const char16_t* configurationFile)>;

void RegisterComponent(uint32_t componentId, ComponentCreator create);
void UnregisterComponent(uint32_t componentId);
Rivlo::IComponentFactory* GetComponentFactory();

// Installs "Brivant.dll" with its export "CreateComponent" in the process's library table, or removes it.
void InstallComponentLibrary();
void RemoveComponentLibrary();

}  // namespace lumora
