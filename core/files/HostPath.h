#pragma once
// Paths of the hall: its folder (the folder of the running hall program), names joined to it,
// environment expansion, shell folders and the developer-override file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/files/FilesLog.h"

namespace files {

// The hall program's path without its last part ("C:\\Lumora"), no trailing backslash.
std::u16string GetHostFolder();

// "%s\%s" of the hall folder and the name, or the folder alone for a null name; absolute names
// (with ':' or a leading '\') are used as they are. 0 when size is below 2 or it does not fit.
int32_t MakeHostPath(const char16_t* name, char16_t* buffer, size_t size, const FailureLog& log = FailureLog{});
std::u16string MakeHostPath(std::u16string_view name);
// False for an empty path; else whether that file exists (a relative path from the hall folder).
bool IsHostFileExist(const char16_t* path);

// Expands environment variables; 1 only when something was expanded and the result fits.
int32_t ExpandEnvironmentPath(const char16_t* source, char16_t* buffer, size_t size);
// The shell folder with a trailing backslash; empty when the id names no folder.
std::u16string GetSpecialFolderPath(int folderId);

// Full path of "Config\Original\LumoraDebug.ini" in the hall folder, worked out once. Only the
// hall folder counts: folders above it may be writable by other users of the machine, and this
// file redirects the module's server traffic.
std::u16string GetDebugFilePath();

// Creates the folder and every missing parent, each level after its parent; an existing folder
// counts as success.
bool CreateFolderTree(std::u16string_view folder, const FailureLog& log = FailureLog{});
// The per-user file "<hall folder>\Config\Users\<uin>\<fileName>", its folder created.
// False (log line) for UIN 0, a file name refused by JoinFileNameUnder, or a folder that cannot
// be made.
bool MakeUserFilePath(uint32_t uin, std::u16string_view fileName, std::u16string& out,
                      const FailureLog& log = FailureLog{});

// Joins a file name that came from outside data (a server answer, a downloaded list) under its
// intended folder. Refused (false, log line with the reason) when the file layer's name rule
// (win::WhyNotAFileName) refuses it: empty, a separator or a character Windows refuses, dots and
// blanks only, a trailing dot or blank, over 255 units, or a device name ("CON", "nul.txt").
bool JoinFileNameUnder(std::u16string_view folder, std::u16string_view name, std::u16string& out,
                       const FailureLog& log = FailureLog{});

}  // namespace files
