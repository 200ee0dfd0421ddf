#include "ownplayer/webdialog/WindowCalls.h"

#include "platform/user32/Windows.h"

namespace webdialog {

RECT DesktopRect() {
    RECT desktop;
    if (!win::GetWindowRect(win::GetDesktopWindow(), &desktop)) return RECT{};
    return desktop;
}

HWND FirstChildWindow(HWND window) { return win::GetWindow(window, win::GW_CHILD); }

bool PostCharMessage(HWND window, uint32_t code) { return win::PostMessageW(window, win::WM_CHAR, code, 0) == 1; }

}  // namespace webdialog
