#include "ownplayer/webdialog/WindowCalls.h"

#include "platform/user32/Windows.h"

namespace webdialog {

RECT DesktopRect() {
    RECT desktop;
    if (!win::GetWindowRect(win::GetDesktopWindow(), &desktop)) return RECT{};
    return desktop;
}

HWND FirstChildWindow(HWND) { return nullptr; }
bool PostCharMessage(HWND, uint32_t) { return false; }

}  // namespace webdialog
