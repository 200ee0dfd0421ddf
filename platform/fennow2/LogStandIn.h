#pragma once
// Stand-in of Fennow2.dll: the hall's log object. It hands out a handle per switch name, tells the
// loggers of a switch when its two thresholds change, records every line it is given and can also
// append them to a file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/ILog.h"

namespace fennow2 {

struct LogLine {
    std::u16string switchName;
    std::u16string category;
    std::u16string text;
    int32_t level = 0;
};

ILog* GetLog();   // the library's export "GetLog"

// Installs "Fennow2.dll" with its export "GetLog" in the process's library table, or removes it.
void Install();
void Uninstall();

// Sets threshold `index` (0 or 1) of a switch and tells its listeners; remembered for listeners
// that register later. SetAllLevels does it for every switch, present and future.
void SetLevel(std::u16string_view switchName, int32_t index, int32_t level);
void SetAllLevels(int32_t index, int32_t level);

std::vector<LogLine> Lines();
void ClearLines();
size_t ListenerCount();

// Appends every later line, UTF-8, to the file at this host path; an empty path stops it.
void SetOutputFile(const std::string& hostPath);

// Forgets the levels, the lines and the output file (listeners stay).
void Reset();

}  // namespace fennow2
