#pragma once
// Stand-in of the Windows window manager: windows are records (parent, rectangle, visibility,
// text) behind handles; nothing reaches a screen. Message boxes are recorded and answered with
// what a test chose. The desktop is one fixed window of 1280 x 800 unless set otherwise.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/GdiTypes.h"

namespace win {

HWND CreateWindowExW(uint32_t exStyle, const char16_t* className, const char16_t* title, uint32_t style, int32_t x,
                     int32_t y, int32_t width, int32_t height, HWND parent);
int32_t DestroyWindow(HWND window);
int32_t IsWindow(HWND window);
int32_t ShowWindow(HWND window, int32_t command);  // 0 hide, else show; answers the earlier visibility
int32_t IsWindowVisible(HWND window);
int32_t MoveWindow(HWND window, int32_t x, int32_t y, int32_t width, int32_t height, int32_t repaint);
int32_t GetWindowRect(HWND window, RECT* out);  // screen coordinates
int32_t GetClientRect(HWND window, RECT* out);
int32_t SetWindowTextW(HWND window, const char16_t* text);
std::u16string GetWindowText(HWND window);
HWND GetParent(HWND window);
// GW_CHILD: the window's first child (the earliest made that still exists); null when it has none.
constexpr uint32_t GW_CHILD = 5;
HWND GetWindow(HWND window, uint32_t command);
HWND GetDesktopWindow();
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
HWND SetForegroundWindowHandle(HWND window);
// The keyboard focus: SetFocus answers the window that had it; a window that does not exist
// leaves the focus where it is (and answers null). Destroying the focused window clears it.
HWND SetFocus(HWND window);
HWND GetFocus();

constexpr int32_t IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;
// Records the box and answers the chosen answer (IDOK unless set).
int32_t MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, uint32_t type);
struct MessageBoxRecord {
    HWND owner;
    std::u16string text;
    std::u16string caption;
    uint32_t type;
};
std::vector<MessageBoxRecord> TakeMessageBoxes();
void SetMessageBoxAnswer(int32_t answer);

// Posted messages are only recorded (nothing runs a message loop); tests take them.
constexpr uint32_t WM_CHAR = 0x0102;
struct PostedMessage {
    HWND window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};
int32_t PostMessageW(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam);  // 0 for no window
std::vector<PostedMessage> TakePostedMessages();

// Placing a window: position (unless SWP_NOMOVE), size (unless SWP_NOSIZE), the z-order band
// HWND_TOPMOST / HWND_NOTOPMOST (unless SWP_NOZORDER), shown or hidden by SWP_SHOWWINDOW /
// SWP_HIDEWINDOW, and made active unless SWP_NOACTIVATE. Every call is recorded.
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(intptr_t{-1});
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(intptr_t{-2});
constexpr uint32_t SWP_NOSIZE = 0x1, SWP_NOMOVE = 0x2, SWP_NOZORDER = 0x4, SWP_NOACTIVATE = 0x10, SWP_SHOWWINDOW = 0x40,
                   SWP_HIDEWINDOW = 0x80;
int32_t SetWindowPos(HWND window, HWND insertAfter, int32_t x, int32_t y, int32_t width, int32_t height,
                     uint32_t flags);  // 0 for no window
int32_t IsWindowTopMost(HWND window);
struct WindowPosRecord {
    HWND window;
    HWND insertAfter;
    int32_t x, y, width, height;
    uint32_t flags;
};
std::vector<WindowPosRecord> TakeWindowPosCalls();

// The pointer's screen position: where a test or the hall program put it (0, 0 at first).
int32_t GetCursorPos(POINT* out);
int32_t SetCursorPos(int32_t x, int32_t y);
// Screen to client coordinates of the window (its client area starts at its top left corner).
int32_t ScreenToClient(HWND window, POINT* point);

void SetDesktopSize(int32_t width, int32_t height);
size_t LiveWindowCount();
// Destroys every window and forgets the placements and the pointer (a test's teardown).
void ResetWindows();

}  // namespace win
