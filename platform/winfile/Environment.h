#pragma once
// Stand-in of the process environment and the shell's special folders. Both live under drive C:,
// so they map into the test's or the host's folder like every other path.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/Types.h"

namespace win {

// Shell folder ids (CSIDL values).
constexpr int CSIDL_DESKTOP = 0x0000;
constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_APPDATA = 0x001a;
constexpr int CSIDL_LOCAL_APPDATA = 0x001c;
constexpr int CSIDL_COMMON_APPDATA = 0x0023;
constexpr int CSIDL_WINDOWS = 0x0024;
constexpr int CSIDL_SYSTEM = 0x0025;
constexpr int CSIDL_PROGRAM_FILES = 0x0026;
constexpr int CSIDL_PROFILE = 0x0028;
constexpr int CSIDL_FLAG_CREATE = 0x8000;

// Variables are named without regard to case. ResetEnvironment restores the defaults
// (USERPROFILE, APPDATA, LOCALAPPDATA, TEMP, TMP, windir, SystemRoot, ProgramFiles, ProgramData,
// ALLUSERSPROFILE, USERNAME, ...), all under C:, and the shell folders.
void ResetEnvironment();
// A null value removes the variable.
bool SetEnvironmentVariableW(const char16_t* name, const char16_t* value);
std::optional<std::u16string> GetEnvironmentVariable(std::u16string_view name);
// Windows form: answers the length the value needs with its terminator when it does not fit,
// the length copied otherwise, 0 when the variable is missing.
uint32_t GetEnvironmentVariableW(const char16_t* name, char16_t* buffer, uint32_t size);
// Replaces each %NAME% that names a variable; unknown names stay as written. Answers the
// length needed including the terminator (the buffer is only written when it fits), 0 on
// null arguments.
uint32_t ExpandEnvironmentStringsW(const char16_t* source, char16_t* buffer, uint32_t size);
std::u16string ExpandEnvironmentStrings(std::u16string_view source);

// The folder of a shell folder id without a trailing backslash; nullopt for an unknown id.
std::optional<std::u16string> GetSpecialFolder(int csidl);
// Puts a shell folder elsewhere, as a user's settings may; null restores it. ResetEnvironment
// restores them all.
void SetSpecialFolder(int csidl, const char16_t* folder);
// Windows form: buffer of MAX_PATH; creates the folder when create is true (or the id carries
// CSIDL_FLAG_CREATE). False for an unknown id or a folder that cannot be made.
bool SHGetSpecialFolderPathW(HWND owner, char16_t* buffer, int csidl, bool create);

}  // namespace win
