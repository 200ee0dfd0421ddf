#pragma once
// The hall's process-window finder (Tessaly2.dll 0x9034): walks the top-level windows of the
// running processes of one executable. Operations in slot order after the object operations.
#include <cstdint>

#include "platform/sdk/IObject.h"
#include "platform/sdk/Types.h"

constexpr uint32_t kProcWndHelperClassId = 0x9034;

// Told each window the finder walks; every window is told before EnumProcessWindows returns.
class IProcWndHelperIterator {
public:
    virtual void OnProcessWindow(HWND window) = 0;

protected:
    ~IProcWndHelperIterator() = default;
};

class IProcWndHelper : public IObject {
public:
    // The windows of the processes whose executable file is exeName (a file name, letter case
    // aside); 1 when the walk ran, 0 for a null iterator or name.
    virtual int32_t EnumProcessWindows(IProcWndHelperIterator* iterator, const char16_t* exeName) = 0;

protected:
    ~IProcWndHelper() = default;
};
