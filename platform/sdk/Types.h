#pragma once
// Basic types shared by the hall, its libraries and the module.
#include <cstdint>

using UIN = uint32_t;                  // a player's number
using HWND = struct HWND__*;           // window handle of the stand-in window system
using HANDLE = void*;
using HMODULE = struct HMODULE__*;     // handle of a loaded (stand-in) library

// Module file names are wide texts, as the hall passes them ("Idento.dll", "Tessaly2.dll").
using ModuleName = const char16_t*;
