/*
 * Keeps a process-wide list of windows under executable names and tells an iterator those whose
 * name matches. Registration, removal and enumeration work on the one list, so entries outlive any
 * finder object and stay until taken out or cleared.
 */
#include "platform/tessaly2/CProcWndHelper.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/tessaly2/ObjectCounts.h"
#include "platform/winfile/NoCase.h"

namespace tessaly2 {

namespace {

struct ProcessWindow {
    std::u16string exeName;
    HWND window;
};

std::vector<ProcessWindow>& Registered() {
    static std::vector<ProcessWindow> windows;
    return windows;
}

}  // namespace

void RegisterProcessWindow(const std::u16string& exeName, HWND window) {
    // A null window is ignored; a window registered twice under a name is told twice.
    if (window) Registered().push_back({exeName, window});
}

// Removes every entry with this handle, whatever name it was registered under; an unknown handle
// changes nothing.
void UnregisterProcessWindow(HWND window) {
    auto& windows = Registered();
    windows.erase(
        std::remove_if(windows.begin(), windows.end(), [&](const ProcessWindow& w) { return w.window == window; }),
        windows.end());
}

void ClearProcessWindows() { Registered().clear(); }

CProcWndHelper::CProcWndHelper() { detail::CountObject(1); }
CProcWndHelper::~CProcWndHelper() { detail::CountObject(-1); }

int32_t CProcWndHelper::EnumProcessWindows(IProcWndHelperIterator* iterator, const char16_t* exeName) {
    if (!iterator || !exeName) return 0;
    // A copy: the iterator may register or take out windows while it is told.
    const std::vector<ProcessWindow> windows = Registered();
    for (const ProcessWindow& w : windows)
        if (win::EqualsNoCase(w.exeName, exeName)) iterator->OnProcessWindow(w.window);
    // 1 means the arguments were usable, even when no window matched.
    return 1;
}

}  // namespace tessaly2
