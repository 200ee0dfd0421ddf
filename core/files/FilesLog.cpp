#include "core/files/FilesLog.h"

#include "platform/kernel32/DebugOutput.h"

namespace files {

void FailureLog::Write(int32_t level, const std::u16string& text) const {
    if (write) {
        write(owner, level, text.c_str());
        return;
    }
    win::OutputDebugStringW(text.c_str());
}

}  // namespace files
