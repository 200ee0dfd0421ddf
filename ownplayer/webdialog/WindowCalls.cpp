#include "ownplayer/webdialog/WindowCalls.h"

namespace webdialog {

RECT DesktopRect() { return RECT{0, 0, 1920, 1080}; }
HWND FirstChildWindow(HWND) { return nullptr; }
bool PostCharMessage(HWND, uint32_t) { return false; }

}  // namespace webdialog
