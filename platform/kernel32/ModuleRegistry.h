#pragma once
// The process's table of loaded libraries. On Windows the module finds the hall's libraries that
// are "already loaded" (Kelmar2.dll, Fennow2.dll) with GetModuleHandle and GetProcAddress; here the
// hall program and tests install stand-in libraries with their exports. No code is loaded from a path.
#include <map>
#include <string>

#include "platform/sdk/Types.h"

namespace win {

// Finds a loaded library by file name, without regard to letter case; null when none.
HMODULE GetModuleHandleW(const char16_t* moduleName);

// The address of an export of a loaded library; null when the library or the export is missing.
void* GetProcAddress(HMODULE module, const char* exportName);

// Installs (or replaces) a stand-in library with its exports.
HMODULE InstallStandInModule(const std::u16string& moduleName, const std::map<std::string, void*>& exports);

// Removes a stand-in library; later look-ups find nothing.
void RemoveStandInModule(const std::u16string& moduleName);

}  // namespace win
