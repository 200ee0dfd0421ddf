#pragma once
// The module's own name: the file the hall loads and creates its classes from, and the log switch
// its classes write under.
//
//   auto group = CreateSharedObject<IVipInfoUIController>(kModuleName, kVipInfoUIControllerClassId);
constexpr const char16_t* kModuleName = u"Idento.dll";
constexpr const char16_t* kModuleLogSwitch = u"Idento";
