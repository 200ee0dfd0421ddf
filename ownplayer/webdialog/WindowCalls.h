#pragma once
// The few window-system calls the web dialogs make outside their controls: the desktop's
// rectangle, a window's first child, and posting a character to a window.
#include <cstdint>

#include "platform/sdk/GdiTypes.h"

namespace webdialog {

// Window style bits the dialogs and the browser are made with.
constexpr uint32_t kStyleChild = 0x40000000;
constexpr uint32_t kStyleVisible = 0x10000000;
constexpr uint32_t kStyleClipSiblings = 0x04000000;
constexpr uint32_t kStyleClipChildren = 0x02000000;
constexpr uint32_t kStyleSysMenu = 0x00080000;
constexpr uint32_t kStyleSkinDialog = 0x00000008;  // the skinned dialog's own style bit

RECT DesktopRect();
HWND FirstChildWindow(HWND window);  // null when it has none
bool PostCharMessage(HWND window, uint32_t code);

}  // namespace webdialog
