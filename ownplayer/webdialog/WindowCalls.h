#pragma once
// The few window-system calls the web dialogs make outside their controls: the desktop's
// rectangle, a window's first child, and posting a character to a window.
#include <cstdint>

#include "platform/sdk/GdiTypes.h"

namespace webdialog {

RECT DesktopRect();
HWND FirstChildWindow(HWND window);        // null when it has none
bool PostCharMessage(HWND window, uint32_t code);

}  // namespace webdialog
