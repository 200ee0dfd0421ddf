#include "platform/user32/Windows.h"

#include <gtest/gtest.h>

namespace win {
namespace {

// The child is placed relative to its parent: left 100 + 10 = 110, top 50 + 20 = 70, and its size
// of 30 x 40 then gives right 140 and bottom 110.
TEST(WindowsTest, ChildRectanglesAreInScreenCoordinatesAndGoWithTheirParent) {
    // The style bit 0x10000000 makes a window visible from the start; the child is made without it
    // and so begins hidden.
    HWND parent = CreateWindowExW(0, u"c", u"Main", 0x10000000u, 100, 50, 400, 300, nullptr);
    HWND child = CreateWindowExW(0, u"c", u"", 0, 10, 20, 30, 40, parent);
    ASSERT_TRUE(IsWindow(child));
    EXPECT_TRUE(IsWindowVisible(parent));
    EXPECT_FALSE(IsWindowVisible(child));
    RECT r;
    ASSERT_TRUE(GetWindowRect(child, &r));
    EXPECT_EQ(r, (RECT{110, 70, 140, 110}));
    ASSERT_TRUE(GetClientRect(parent, &r));
    EXPECT_EQ(r, (RECT{0, 0, 400, 300}));
    // A parent handle that names no window makes the creation fail instead of giving a window
    // without a parent.
    EXPECT_EQ(CreateWindowExW(0, u"c", u"", 0, 0, 0, 1, 1, reinterpret_cast<HWND>(uintptr_t{0xdead})), nullptr);
    EXPECT_TRUE(DestroyWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    // The handle is dead after the first call, so destroying it again answers 0.
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST(WindowsTest, DesktopAndMessageBoxesAreWhatTheTestSets) {
    SetDesktopSize(1920, 1080);
    RECT r;
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &r));
    EXPECT_EQ(r, (RECT{0, 0, 1920, 1080}));
    // The size outlives this test, and the work area test counts on 1280 x 800.
    SetDesktopSize(1280, 800);
    SetMessageBoxAnswer(IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, u"Quit?", u"Lumora", 4), IDNO);
    const std::vector<MessageBoxRecord> boxes = TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Quit?");
    // Taking the boxes also empties the record, so a second take finds nothing.
    EXPECT_TRUE(TakeMessageBoxes().empty());
    SetMessageBoxAnswer(IDOK);
}

TEST(WindowsTest, SetWindowPosHonoursItsFlagsAndIsRecorded) {
    HWND w = CreateWindowExW(0, u"c", u"Tip", 0, 10, 20, 100, 50, nullptr);
    // Drops placements recorded earlier, so that the count of three below covers only this test's
    // calls.
    TakeWindowPosCalls();
    // Topmost, moved, not resized, not activated.
    ASSERT_TRUE(SetWindowPos(w, HWND_TOPMOST, 300, 400, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE));
    RECT r;
    GetWindowRect(w, &r);
    // SWP_NOSIZE ignores the zero width and height: the 100 x 50 size stays, giving right 400 and
    // bottom 450.
    EXPECT_EQ(r, (RECT{300, 400, 400, 450}));
    EXPECT_TRUE(IsWindowTopMost(w));
    EXPECT_NE(GetActiveWindow(), w);
    // Resized and shown, neither moved nor re-ordered; then activated.
    ASSERT_TRUE(SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 20, 10, SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW));
    GetWindowRect(w, &r);
    // SWP_NOMOVE keeps 300, 400 and the new 20 x 10 size gives 320, 410. SWP_NOZORDER makes the
    // call ignore HWND_NOTOPMOST, so the window is still topmost.
    EXPECT_EQ(r, (RECT{300, 400, 320, 410}));
    EXPECT_TRUE(IsWindowTopMost(w));
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_FALSE(SetWindowPos(nullptr, HWND_TOPMOST, 0, 0, 0, 0, 0));
    const std::vector<WindowPosRecord> calls = TakeWindowPosCalls();
    // The refused call on a null window is recorded too, which makes three.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].insertAfter, HWND_TOPMOST);
    // 0x11 is SWP_NOSIZE (0x1) with SWP_NOACTIVATE (0x10).
    EXPECT_EQ(calls[0].flags, 0x11u);
    EXPECT_EQ(calls[0].x, 300);
    DestroyWindow(w);
}

TEST(WindowsTest, CursorIsWhereItWasPutAndTurnsIntoClientCoordinates) {
    HWND w = CreateWindowExW(0, u"c", u"", 0, 100, 50, 40, 30, nullptr);
    ASSERT_TRUE(SetCursorPos(110, 45));
    POINT p;
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 110);
    ASSERT_TRUE(ScreenToClient(w, &p));
    // Client coordinates are the pointer less the window's corner: 110 - 100 = 10 and 45 - 50 =
    // -5. A point outside the window is not clamped, so negative values are valid.
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, -5);
    EXPECT_FALSE(ScreenToClient(nullptr, &p));
    DestroyWindow(w);
    ResetWindows();
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 0);
}

TEST(WindowsTest, FocusMovesToExistingWindowsAndGoesWithThem) {
    HWND parent = CreateWindowExW(0, u"c", u"", 0, 0, 0, 100, 100, nullptr);
    HWND edit = CreateWindowExW(0, u"c", u"", 0, 5, 5, 50, 20, parent);
    // Null here means that no window had the focus before. The null for the unknown handle below
    // means a refusal, which only the GetFocus check after it can tell apart.
    EXPECT_EQ(SetFocus(parent), nullptr);
    EXPECT_EQ(SetFocus(edit), parent);
    EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(uintptr_t{0x99})), nullptr);  // no such window
    EXPECT_EQ(GetFocus(), edit);
    DestroyWindow(parent);  // the child goes with it, and the focus with the child
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST(WindowsTest, MinimisingCommandsAreRememberedUntilARestore) {
    HWND window = CreateWindowExW(0, u"c", u"", 0x10000000u, 0, 0, 10, 10, nullptr);
    EXPECT_FALSE(IsIconic(window));
    struct Step {
        int32_t command;
        bool iconic;
    };
    // Showing or hiding keeps a minimised window minimised; only a restore or a normal show ends it.
    for (const Step& step : {Step{SW_MINIMIZE, true}, Step{SW_SHOW, true}, Step{0, true}, Step{SW_RESTORE, false},
                             Step{SW_SHOWMINIMIZED, true}, Step{SW_SHOWNORMAL, false}, Step{SW_FORCEMINIMIZE, true},
                             Step{SW_MAXIMIZE, false}, Step{SW_SHOWMINNOACTIVE, true}}) {
        // The steps act on one window in turn, so an expected value depends on the steps before
        // it: command 0 still finds the window minimised because of the first step.
        ShowWindow(window, step.command);
        EXPECT_EQ(IsIconic(window) != 0, step.iconic) << "after command " << step.command;
    }
    EXPECT_TRUE(DestroyWindow(window));
    // The last step left the window minimised, yet a destroyed window answers 0.
    EXPECT_FALSE(IsIconic(window));
}

TEST(WindowsTest, ScreenSizeForegroundAndWindowThreads) {
    (void)TakeWindowCalls();
    SetDesktopSize(1024, 768);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    HWND window = CreateWindowExW(0, u"c", u"", 0, 0, 0, 10, 10, nullptr);
    // The refused call still enters the journal, hence the two SetForegroundWindow entries
    // expected below.
    EXPECT_EQ(SetForegroundWindow(nullptr), 0);
    EXPECT_EQ(SetForegroundWindow(window), 1);
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());
    // Any number other than kUserInterfaceThread (1) would do; it gives AttachThreadInput two
    // different threads to join.
    SetWindowThreadForTesting(window, 9);
    EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), 9u);
    EXPECT_EQ(AttachThreadInput(GetCurrentThreadId(), 9, 1), 1);
    // A thread cannot be attached to itself: the answer is 0, but the call is journalled.
    EXPECT_EQ(AttachThreadInput(9, 9, 1), 0);
    DestroyWindow(window);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(TakeWindowCalls(), (std::vector<std::string>{"SetForegroundWindow", "SetForegroundWindow",
                                                           "AttachThreadInput 1 9 1", "AttachThreadInput 9 9 1"}));
    ResetWindows();
    // The desktop size has its own setter and is put back separately from the windows.
    SetDesktopSize(1280, 800);
}

TEST(WindowsTest, TheWorkAreaIsTheScreenLessTheTaskBar) {
    RECT area{};
    EXPECT_EQ(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0), 1);
    // With no maximised size set, the work area is the whole desktop.
    EXPECT_EQ(area, (RECT{0, 0, 1280, 800}));
    SetMaximizedSize(1280, 760);
    EXPECT_EQ(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0), 1);
    // A maximised height of 760 on the 800 high screen leaves 40 rows at the bottom outside the
    // work area.
    EXPECT_EQ(area, (RECT{0, 0, 1280, 760}));
    EXPECT_EQ(SystemParametersInfoW(SPI_GETWORKAREA, 0, nullptr, 0), 0);
    EXPECT_EQ(SystemParametersInfoW(47, 0, &area, 0), 0);
    ResetWindows();
}

// The extended style starts as CreateWindowExW gave it; a set answers the earlier one and is
// journalled; other indexes and windows that do not exist answer 0.
TEST(WindowsTest, ExtendedStyle) {
    (void)TakeWindowCalls();
    HWND window = CreateWindowExW(WS_EX_LAYERED, u"c", u"", 0, 0, 0, 10, 10, nullptr);
    EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE), 0x80000);
    EXPECT_EQ(SetWindowLongW(window, GWL_EXSTYLE, WS_EX_TOOLWINDOW), 0x80000);
    EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE), 0x80);
    // An index that is not kept changes nothing and is not journalled, so the journal below holds
    // only the GWL_EXSTYLE call.
    EXPECT_EQ(SetWindowLongW(window, -16, 1), 0);
    EXPECT_EQ(GetWindowLongW(window, -16), 0);
    EXPECT_EQ(TakeWindowCalls(), (std::vector<std::string>{"SetWindowLongW -20 0x80"}));
    DestroyWindow(window);
    EXPECT_EQ(SetWindowLongW(window, GWL_EXSTYLE, 0x80), 0);
    EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE), 0);
}

TEST(WindowsTest, EnableWindowAnswersWhetherTheWindowWasDisabled) {
    HWND window = CreateWindowExW(0, u"c", u"Panel", 0, 0, 0, 10, 10, nullptr);
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_EQ(EnableWindow(window, 0), 0);
    EXPECT_FALSE(IsWindowEnabled(window));
    // The answer tells the state before the call: 0 for the first disabling, then 1 here and 1 for
    // the enabling that follows.
    EXPECT_EQ(EnableWindow(window, 0), 1);
    EXPECT_EQ(EnableWindow(window, 1), 1);
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_TRUE(DestroyWindow(window));
    // This 0 looks the same as the answer for a window that was already enabled, so the next check
    // asks for the state itself.
    EXPECT_EQ(EnableWindow(window, 1), 0);
    EXPECT_FALSE(IsWindowEnabled(window));
}

}  // namespace
}  // namespace win
