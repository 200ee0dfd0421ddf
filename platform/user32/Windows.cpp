/*
 * Simulates the window system in memory: nothing is drawn and no message is dispatched.
 * CreateWindowExW adds an entry to a table keyed by the handle value, and the other window calls
 * look it up through Find. A second static state holds the foreground window, thread assignments
 * and a text journal of focus and z-order calls. Posted messages, message boxes, placements and
 * the journal pile up until the matching Take function empties them, so a test sees what happened
 * since its last Take. ResetWindows clears the windows and their timers between tests.
 */
#include "platform/user32/Windows.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "platform/user32/WindowTimers.h"

namespace win {
namespace {

struct Window {
    HWND parent = nullptr;
    RECT rect;  // in the parent's client area (screen for top-level windows)
    bool visible = false;
    bool topMost = false;
    bool minimized = false;
    bool disabled = false;
    uint32_t exStyle = 0;
    std::u16string text;
    std::u16string className;
    int32_t invalidations = 0;
};

struct State {
    std::map<uintptr_t, Window> windows;
    // Handles grow by 4 from here (0x10010, 0x10014, ...), which keeps them above the desktop's
    // 0x10000.
    uintptr_t next = 0x10010;
    RECT desktop{0, 0, 1280, 800};
    HWND active = nullptr;
    HWND focus = nullptr;
    std::vector<MessageBoxRecord> boxes;
    std::vector<PostedMessage> posted;
    std::vector<WindowPosRecord> placements;
    POINT cursor;
    SIZE maximized;  // 0 x 0: the desktop's size
    int32_t answer = IDOK;
};

State& state() {
    static State s;
    return s;
}

// Foreground, window threads and the journal of focus and z-order calls.
struct FocusState {
    HWND foreground = nullptr;
    std::map<uintptr_t, uint32_t> threads;  // windows of another thread than the current one
    std::vector<std::string> calls;
};

FocusState& focusState() {
    static FocusState s;
    return s;
}

void Journal(std::string line) { focusState().calls.push_back(std::move(line)); }

// The desktop handle is fixed and never in the table.
const HWND kDesktop = reinterpret_cast<HWND>(uintptr_t{0x10000});

// Null, destroyed windows and the desktop all give null. The pointer stays valid while other
// windows are added, but not once its own window is destroyed.
Window* Find(HWND window) {
    auto it = state().windows.find(reinterpret_cast<uintptr_t>(window));
    return it == state().windows.end() ? nullptr : &it->second;
}

}  // namespace

// An unknown parent is refused, while the desktop as parent is stored as null, making the window
// top-level. Negative sizes count as 0: x 10 with width -5 gives left 10 and right 10.
HWND CreateWindowExW(uint32_t exStyle, const char16_t* className, const char16_t* title, uint32_t style, int32_t x,
                     int32_t y, int32_t width, int32_t height, HWND parent) {
    if (parent && parent != kDesktop && !Find(parent)) return nullptr;
    Window w;
    w.exStyle = exStyle;
    w.parent = parent == kDesktop ? nullptr : parent;
    w.rect = RECT{x, y, x + (width > 0 ? width : 0), y + (height > 0 ? height : 0)};
    w.visible = (style & 0x10000000u) != 0;  // WS_VISIBLE
    w.text = title ? title : u"";
    w.className = className ? className : u"";
    // The counter is not rewound by ResetWindows, so a stale handle does not come to name a newer
    // window.
    const uintptr_t id = state().next;
    state().next += 4;
    state().windows[id] = w;
    return reinterpret_cast<HWND>(id);
}

// Active and focus are cleared here when they name the window. The foreground handle is left and
// filtered by GetForegroundWindow, and timers stop at their next tick.
int32_t DestroyWindow(HWND window) {
    if (!Find(window)) return 0;
    // Children go with their parent.
    std::vector<HWND> children;
    // Children are collected first, because the recursive calls erase from the map and would
    // invalidate this loop's iterator.
    for (auto& [id, w] : state().windows)
        if (w.parent == window) children.push_back(reinterpret_cast<HWND>(id));
    for (HWND child : children) DestroyWindow(child);
    state().windows.erase(reinterpret_cast<uintptr_t>(window));
    if (state().active == window) state().active = nullptr;
    if (state().focus == window) state().focus = nullptr;
    return 1;
}

// The desktop counts as a window although it has no table entry, so calls that use Find still
// refuse it.
int32_t IsWindow(HWND window) { return window == kDesktop || Find(window) ? 1 : 0; }

// Answers the earlier visibility, not success. The journal line comes before the lookup, so calls
// on unknown handles are logged too.
int32_t ShowWindow(HWND window, int32_t command) {
    Window* w = Find(window);
    Journal("ShowWindow " + std::to_string(command));
    if (!w) return 0;
    const bool was = w->visible;
    // Every command but 0 makes the window visible, minimising ones included. Commands outside the
    // two lists below leave the minimised flag as it was.
    w->visible = command != 0;
    if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE ||
        command == SW_FORCEMINIMIZE)
        w->minimized = true;
    else if (command == SW_SHOWNORMAL || command == SW_MAXIMIZE || command == SW_RESTORE)
        w->minimized = false;
    return was ? 1 : 0;
}

int32_t IsIconic(HWND window) {
    Window* w = Find(window);
    return w && w->minimized ? 1 : 0;
}

int32_t IsWindowVisible(HWND window) {
    Window* w = Find(window);
    return w && w->visible ? 1 : 0;
}

// The answer is whether the window was disabled before, so 0 can mean either that it was enabled
// or that it does not exist.
int32_t EnableWindow(HWND window, int32_t enable) {
    Window* w = Find(window);
    if (!w) return 0;
    const bool wasDisabled = w->disabled;
    w->disabled = enable == 0;
    return wasDisabled ? 1 : 0;
}

int32_t IsWindowEnabled(HWND window) {
    Window* w = Find(window);
    return w && !w->disabled ? 1 : 0;
}

int32_t MoveWindow(HWND window, int32_t x, int32_t y, int32_t width, int32_t height, int32_t) {
    Window* w = Find(window);
    if (!w) return 0;
    w->rect = RECT{x, y, x + width, y + height};
    return 1;
}

int32_t GetWindowRect(HWND window, RECT* out) {
    if (!out) return 0;
    if (window == kDesktop) {
        *out = state().desktop;
        return 1;
    }
    Window* w = Find(window);
    if (!w) return 0;
    RECT r = w->rect;
    // Adds the parents' origins up to the top-level window: a child at (10, 20) in a window at
    // (100, 50) has its screen corner at (110, 70).
    for (HWND p = w->parent; Window* pw = Find(p); p = pw->parent) {
        r.left += pw->rect.left;
        r.right += pw->rect.left;
        r.top += pw->rect.top;
        r.bottom += pw->rect.top;
    }
    *out = r;
    return 1;
}

// Windows have no borders here, so the client area is the full size: a screen rectangle of 110,
// 70, 210, 120 becomes 0, 0, 100, 50.
int32_t GetClientRect(HWND window, RECT* out) {
    RECT r;
    if (!out || !GetWindowRect(window, &r)) return 0;
    *out = RECT{0, 0, RectWidth(r), RectHeight(r)};
    return 1;
}

// Just counts the request; the rectangle and the erase argument are ignored and no paint follows.
int32_t InvalidateRect(HWND window, const RECT*, int32_t) {
    Window* w = Find(window);
    if (!w) return 0;
    ++w->invalidations;
    return 1;
}

int32_t InvalidationsOf(HWND window) {
    Window* w = Find(window);
    return w ? w->invalidations : 0;
}

int32_t SetWindowTextW(HWND window, const char16_t* text) {
    Window* w = Find(window);
    if (!w) return 0;
    w->text = text ? text : u"";
    return 1;
}

std::u16string GetWindowText(HWND window) {
    Window* w = Find(window);
    return w ? w->text : std::u16string();
}

HWND GetParent(HWND window) {
    Window* w = Find(window);
    return w ? w->parent : nullptr;
}

HWND GetDesktopWindow() { return kDesktop; }

// Finds the oldest direct child, since handles rise with creation and the map is sorted by them.
// Other commands give null.
HWND GetWindow(HWND window, uint32_t command) {
    if (command != GW_CHILD || !Find(window)) return nullptr;
    for (auto& [id, w] : state().windows)  // in the order they were made
        if (w.parent == window) return reinterpret_cast<HWND>(id);
    return nullptr;
}

// The message waits for TakePostedMessages; no window procedure receives it. The desktop is
// refused like an unknown handle.
int32_t PostMessageW(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!Find(window)) return 0;
    state().posted.push_back(PostedMessage{window, message, wParam, lParam});
    return 1;
}

std::vector<PostedMessage> TakePostedMessages() {
    std::vector<PostedMessage> posted;
    posted.swap(state().posted);
    return posted;
}

// The previous window is answered even when the handle is unknown, in which case the active window
// stays the same.
HWND SetActiveWindow(HWND window) {
    Journal("SetActiveWindow");
    HWND previous = state().active;
    if (Find(window)) state().active = window;
    return previous;
}

HWND GetActiveWindow() { return state().active; }
// Changes the active window without touching the foreground handle, and is journalled as
// SetActiveWindow.
HWND SetForegroundWindowHandle(HWND window) { return SetActiveWindow(window); }

// Null can mean an unknown window or that nothing had the focus before.
HWND SetFocus(HWND window) {
    if (!Find(window)) return nullptr;
    HWND previous = state().focus;
    state().focus = window;
    return previous;
}

HWND GetFocus() { return state().focus; }

// Returns at once with the answer preset by SetMessageBoxAnswer, IDOK by default; null texts are
// recorded as empty strings.
int32_t MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, uint32_t type) {
    state().boxes.push_back({owner, text ? text : u"", caption ? caption : u"", type});
    return state().answer;
}

std::vector<MessageBoxRecord> TakeMessageBoxes() {
    std::vector<MessageBoxRecord> out;
    out.swap(state().boxes);
    return out;
}

int32_t SetWindowPos(HWND window, HWND insertAfter, int32_t x, int32_t y, int32_t width, int32_t height,
                     uint32_t flags) {
    // Recorded before the lookup, so placements of unknown windows appear in both the list and the
    // journal.
    state().placements.push_back(WindowPosRecord{window, insertAfter, x, y, width, height, flags});
    Journal("SetWindowPos");
    Window* w = Find(window);
    if (!w) return 0;
    if (!(flags & SWP_NOMOVE)) {
        // Right and bottom shift while the old left and top are still there. Moving a window
        // spanning 10 to 110 to x 30 adds 20 to the right edge, giving 30 to 130.
        w->rect.right += x - w->rect.left;
        w->rect.bottom += y - w->rect.top;
        w->rect.left = x;
        w->rect.top = y;
    }
    // Runs after the move, so the new size is measured from the new corner.
    if (!(flags & SWP_NOSIZE)) {
        w->rect.right = w->rect.left + (width > 0 ? width : 0);
        w->rect.bottom = w->rect.top + (height > 0 ? height : 0);
    }
    // Just the two topmost markers have an effect; no order among windows is kept.
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOPMOST) w->topMost = true;
        if (insertAfter == HWND_NOTOPMOST) w->topMost = false;
    }
    if (flags & SWP_SHOWWINDOW) w->visible = true;
    // Tested last, so hiding wins when both flags are given.
    if (flags & SWP_HIDEWINDOW) w->visible = false;
    if (!(flags & SWP_NOACTIVATE)) state().active = window;
    return 1;
}

int32_t IsWindowTopMost(HWND window) {
    Window* w = Find(window);
    return w && w->topMost ? 1 : 0;
}

int32_t GetWindowLongW(HWND window, int32_t index) {
    Window* w = Find(window);
    return w && index == GWL_EXSTYLE ? static_cast<int32_t>(w->exStyle) : 0;
}

// Answers the old style, so a previous value of 0 looks the same as a refusal. Refused calls are
// not journalled.
int32_t SetWindowLongW(HWND window, int32_t index, int32_t value) {
    Window* w = Find(window);
    if (!w || index != GWL_EXSTYLE) return 0;
    // The longest line takes 14 + 1 + 11 + 3 + 8 = 37 characters plus the terminator, so 64 is
    // enough.
    char line[64];
    std::snprintf(line, sizeof line, "SetWindowLongW %d 0x%x", static_cast<int>(index), static_cast<unsigned>(value));
    Journal(line);
    return static_cast<int32_t>(std::exchange(w->exStyle, static_cast<uint32_t>(value)));
}

std::vector<WindowPosRecord> TakeWindowPosCalls() {
    std::vector<WindowPosRecord> out;
    out.swap(state().placements);
    return out;
}

HCURSOR LoadCursorW(HMODULE module, uint32_t id) {
    // Its address merely serves as a stable, non-null handle; there is no cursor data behind it.
    static int arrow = 0;
    return !module && id == IDC_ARROW ? reinterpret_cast<HCURSOR>(&arrow) : nullptr;
}

int32_t GetCursorPos(POINT* out) {
    if (!out) return 0;
    *out = state().cursor;
    return 1;
}

int32_t SetCursorPos(int32_t x, int32_t y) {
    state().cursor = POINT{x, y};
    return 1;
}

// Adds the window's screen origin: with the corner at (110, 70), client point (5, 5) becomes (115,
// 75). ScreenToClient subtracts the same origin.
int32_t ClientToScreen(HWND window, POINT* point) {
    RECT r;
    if (!point || !GetWindowRect(window, &r)) return 0;
    point->x += r.left;
    point->y += r.top;
    return 1;
}

int32_t ScreenToClient(HWND window, POINT* point) {
    RECT r;
    if (!point || !GetWindowRect(window, &r)) return 0;
    point->x -= r.left;
    point->y -= r.top;
    return 1;
}

void SetMessageBoxAnswer(int32_t answer) { state().answer = answer; }
void SetDesktopSize(int32_t width, int32_t height) { state().desktop = RECT{0, 0, width, height}; }
size_t LiveWindowCount() { return state().windows.size(); }
// Recorded message boxes, the preset answer, the desktop size and the handle counter survive this
// call.
void ResetWindows() {
    ResetWindowTimers();
    focusState() = FocusState{};
    state().windows.clear();
    state().active = nullptr;
    state().focus = nullptr;
    state().posted.clear();
    state().placements.clear();
    state().cursor = POINT{};
    state().maximized = SIZE{};
}

// The maximised size falls back to the desktop per axis: a setting of 1024 x 0 on the default
// desktop gives 1024 x 800. Unknown indexes answer 0.
int32_t GetSystemMetrics(int32_t index) {
    const RECT& desktop = state().desktop;
    if (index == SM_CXSCREEN) return desktop.right - desktop.left;
    if (index == SM_CYSCREEN) return desktop.bottom - desktop.top;
    const SIZE& maximized = state().maximized;
    if (index == SM_CXMAXIMIZED) return maximized.cx > 0 ? maximized.cx : desktop.right - desktop.left;
    if (index == SM_CYMAXIMIZED) return maximized.cy > 0 ? maximized.cy : desktop.bottom - desktop.top;
    return 0;
}

void SetMaximizedSize(int32_t width, int32_t height) { state().maximized = SIZE{width, height}; }

// The work area starts at the origin and has the maximised size. The caller's buffer must have
// room for a RECT.
int32_t SystemParametersInfoW(uint32_t action, uint32_t, void* data, uint32_t) {
    if (action != SPI_GETWORKAREA || !data) return 0;
    const RECT area{0, 0, GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
    std::memcpy(data, &area, sizeof area);
    return 1;
}

// The stored handle may belong to a window destroyed since, so it is looked up before being handed
// out.
HWND GetForegroundWindow() { return Find(focusState().foreground) ? focusState().foreground : nullptr; }

int32_t SetForegroundWindow(HWND window) {
    Journal("SetForegroundWindow");
    if (!Find(window)) return 0;
    focusState().foreground = window;
    // Set directly instead of through SetActiveWindow, so the journal gets a single line.
    state().active = window;
    return 1;
}

uint32_t GetCurrentThreadId() { return kUserInterfaceThread; }

// A window belongs to the user interface thread unless SetWindowThreadForTesting assigned another;
// the process id is reported as 0.
uint32_t GetWindowThreadProcessId(HWND window, uint32_t* processId) {
    if (processId) *processId = 0;
    if (!Find(window)) return 0;
    auto it = focusState().threads.find(reinterpret_cast<uintptr_t>(window));
    return it == focusState().threads.end() ? kUserInterfaceThread : it->second;
}

void SetWindowThreadForTesting(HWND window, uint32_t threadId) {
    focusState().threads[reinterpret_cast<uintptr_t>(window)] = threadId;
}

// Nothing is attached; the call is journalled and succeeds for two different non-zero threads, so
// 5 and 5 answers 0.
int32_t AttachThreadInput(uint32_t from, uint32_t to, int32_t attach) {
    Journal("AttachThreadInput " + std::to_string(from) + " " + std::to_string(to) + " " + std::to_string(attach));
    return from != 0 && to != 0 && from != to ? 1 : 0;
}

// Hands over the journal and leaves an empty one behind.
std::vector<std::string> TakeWindowCalls() { return std::exchange(focusState().calls, {}); }

}  // namespace win
