#pragma once
// Stand-in of the Windows window manager: windows are records (parent, rectangle, visibility,
// text) behind handles; nothing reaches a screen. Message boxes are recorded and answered with
// what a test chose. The desktop is one fixed window of 1280 x 800 unless set otherwise.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/Types.h"

namespace win {

HWND CreateWindowExW(uint32_t exStyle, const char16_t* className, const char16_t* title, uint32_t style, int32_t x,
                     int32_t y, int32_t width, int32_t height, HWND parent);
int32_t DestroyWindow(HWND window);
int32_t IsWindow(HWND window);
int32_t ShowWindow(HWND window, int32_t command);  // 0 hide, else show; answers the earlier visibility
int32_t IsWindowVisible(HWND window);
// Input to a window: windows start enabled; EnableWindow answers non-zero when the window was
// disabled before (0 also for a window that does not exist).
int32_t EnableWindow(HWND window, int32_t enable);
int32_t IsWindowEnabled(HWND window);
// Minimised state: ShowWindow with SW_MINIMIZE, SW_SHOWMINIMIZED, SW_SHOWMINNOACTIVE or
// SW_FORCEMINIMIZE minimises a window, SW_SHOWNORMAL, SW_MAXIMIZE and SW_RESTORE bring it back;
// other commands (SW_SHOW, hiding) leave it as it is.
constexpr int32_t SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_MAXIMIZE = 3, SW_SHOW = 5, SW_MINIMIZE = 6,
                  SW_SHOWMINNOACTIVE = 7, SW_RESTORE = 9, SW_FORCEMINIMIZE = 11;
int32_t IsIconic(HWND window);
int32_t MoveWindow(HWND window, int32_t x, int32_t y, int32_t width, int32_t height, int32_t repaint);
int32_t GetWindowRect(HWND window, RECT* out);  // screen coordinates
int32_t GetClientRect(HWND window, RECT* out);
// A repaint asked for: only counted (nothing is drawn); 0 for no window.
int32_t InvalidateRect(HWND window, const RECT* rect, int32_t erase);
int32_t InvalidationsOf(HWND window);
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

// A window's extended style (the style CreateWindowExW gave it): the only index the stand-in
// keeps is GWL_EXSTYLE; others answer 0. SetWindowLongW answers the earlier style (0 for no
// window) and is recorded in TakeWindowCalls ("SetWindowLongW -20 0x80").
constexpr int32_t GWL_EXSTYLE = -20;
constexpr uint32_t WS_EX_TOOLWINDOW = 0x80, WS_EX_LAYERED = 0x80000;
int32_t GetWindowLongW(HWND window, int32_t index);
int32_t SetWindowLongW(HWND window, int32_t index, int32_t value);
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
// The system's standard cursors (LoadCursorW with no module): one fixed handle per id, null for
// an id it lacks.
constexpr uint32_t IDC_ARROW = 32512;
HCURSOR LoadCursorW(HMODULE module, uint32_t id);
// Client to screen coordinates of the window, the reverse of ScreenToClient.
int32_t ClientToScreen(HWND window, POINT* point);
// Screen to client coordinates of the window (its client area starts at its top left corner).
int32_t ScreenToClient(HWND window, POINT* point);

// The primary screen is the desktop (SetDesktopSize); a maximised window on it is the desktop's
// size too unless a test sets it (SetMaximizedSize, say for a task bar); other indexes answer 0.
constexpr int32_t SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXMAXIMIZED = 61, SM_CYMAXIMIZED = 62;
int32_t GetSystemMetrics(int32_t index);
void SetMaximizedSize(int32_t width, int32_t height);
// SPI_GETWORKAREA writes the work area (the screen less the task bar: from the top left corner,
// the maximised size) to the RECT at data; other actions answer 0.
constexpr uint32_t SPI_GETWORKAREA = 48;
int32_t SystemParametersInfoW(uint32_t action, uint32_t param, void* data, uint32_t winIni);

// The foreground window (also made active); null once it is gone.
HWND GetForegroundWindow();
int32_t SetForegroundWindow(HWND window);  // 0 for no window
// Every window belongs to the one user-interface thread unless a test gives it another.
constexpr uint32_t kUserInterfaceThread = 1;
uint32_t GetCurrentThreadId();
uint32_t GetWindowThreadProcessId(HWND window, uint32_t* processId);  // 0 for no window
void SetWindowThreadForTesting(HWND window, uint32_t threadId);
// Answers 1 for two different threads; nothing else changes in the stand-in.
int32_t AttachThreadInput(uint32_t from, uint32_t to, int32_t attach);
// ShowWindow, SetActiveWindow, SetForegroundWindow, SetWindowPos, SetWindowLongW and
// AttachThreadInput in the order they came ("ShowWindow 5", "AttachThreadInput 1 2 0", ...), for
// tests of a sequence.
std::vector<std::string> TakeWindowCalls();

void SetDesktopSize(int32_t width, int32_t height);
size_t LiveWindowCount();
// Destroys every window and forgets the placements and the pointer (a test's teardown).
void ResetWindows();

}  // namespace win
